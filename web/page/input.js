// The player's hands: keys, the pointer, and on touch screens the joystick and the sprint and
// jump buttons, each sent to the game as an input action (lx_input_action, lx_input_stick).
// Everything held is let go when the page loses focus or is hidden, when a text field takes
// the keys, and when the scene has no player.
var LarivexInput = (function () {
  'use strict';

  var ACTION = LarivexProtocol.inputAction;  // the actions the game takes, by the shared numbers
  var ACTIONS = {
    KeyW: ACTION.FORWARD, ArrowUp: ACTION.FORWARD, KeyS: ACTION.BACK, ArrowDown: ACTION.BACK,
    KeyA: ACTION.LEFT, ArrowLeft: ACTION.LEFT, KeyD: ACTION.RIGHT, ArrowRight: ACTION.RIGHT,
    ShiftLeft: ACTION.SPRINT, ShiftRight: ACTION.SPRINT, Space: ACTION.JUMP
  };
  // By action: the keys holding it down, and whether a touch button does.
  var keysHeld = noneHeld(function () { return []; });
  var touchHeld = noneHeld(function () { return false; });
  var pressedSlider = 0;  // the object id of the slider the pointer went down on
  var stick = null;  // {base, knob, pointer}

  function noneHeld(nothing) {
    return LarivexProtocol.inputActionNames.map(nothing);
  }

  function typingTarget(target) {
    if (!target || target.nodeType !== 1) return false;
    var tag = target.tagName;
    return tag === 'INPUT' || tag === 'TEXTAREA' || tag === 'SELECT' || target.isContentEditable;
  }

  function sendAction(action) {
    var held = keysHeld[action].length > 0 || touchHeld[action];
    LarivexGame.call('lx_input_action', action, held ? 1 : 0);
  }

  // A slider's element took the pointer: its release goes to the slider wherever it happens.
  function holdSlider(id) {
    pressedSlider = id;
    LarivexGame.call('lx_ui_pointer', id, 1);
  }

  function releaseSlider() {
    if (!pressedSlider) return;
    LarivexGame.call('lx_ui_pointer', pressedSlider, 0);
    pressedSlider = 0;
  }

  function releaseEverything() {
    keysHeld = noneHeld(function () { return []; });
    touchHeld = noneHeld(function () { return false; });
    releaseSlider();
    resetStick();
    LarivexGame.call('lx_input_release_all');
  }

  function onKeyDown(event) {
    var action = ACTIONS[event.code];
    if (action === undefined || event.ctrlKey || event.metaKey || event.altKey) return;
    // Typing a name must never walk the character.
    if (typingTarget(event.target)) return;
    // Space on a focused button presses that button instead.
    if (action === ACTION.JUMP && event.target && event.target.tagName === 'BUTTON') return;
    event.preventDefault();
    if (keysHeld[action].indexOf(event.code) < 0) keysHeld[action].push(event.code);
    sendAction(action);
  }

  function onKeyUp(event) {
    var action = ACTIONS[event.code];
    if (action === undefined) return;
    // Always let go, also in a text field: the key may have gone down outside it.
    var at = keysHeld[action].indexOf(event.code);
    if (at >= 0) keysHeld[action].splice(at, 1);
    sendAction(action);
  }

  function onPointer(down) {
    return function (event) {
      if (!event.isPrimary) return;
      LarivexGame.call('lx_input_action', ACTION.POINTER, down ? 1 : 0);
      if (!down) releaseSlider();
    };
  }

  // ---- touch controls ----

  function resetStick() {
    if (!stick) return;
    stick.pointer = null;
    stick.knob.style.transform = '';
    LarivexGame.call('lx_input_stick', 0, 0);
  }

  function setUpTouch() {
    var touch = document.getElementById('lx-touch');
    if (!touch) return;
    var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
    if (!coarse && !('ontouchstart' in window)) return;
    document.documentElement.classList.add('lx-touch-device');
    var base = touch.querySelector('.lx-stick');
    var knob = touch.querySelector('.lx-stick-knob');
    if (base && knob) {
      stick = { base: base, knob: knob, pointer: null };
      var move = function (event) {
        if (stick.pointer !== event.pointerId) return;
        var box = base.getBoundingClientRect();
        var radius = box.width / 2;
        var dx = event.clientX - (box.left + radius);
        var dy = event.clientY - (box.top + radius);
        var length = Math.sqrt(dx * dx + dy * dy);
        if (length > radius) { dx = dx * radius / length; dy = dy * radius / length; }
        knob.style.transform = 'translate(' + Math.round(dx) + 'px,' + Math.round(dy) + 'px)';
        LarivexGame.call('lx_input_stick', dx / radius, -dy / radius);
        event.preventDefault();
      };
      base.addEventListener('pointerdown', function (event) {
        stick.pointer = event.pointerId;
        base.setPointerCapture(event.pointerId);
        move(event);
      });
      base.addEventListener('pointermove', move);
      var end = function (event) { if (stick.pointer === event.pointerId) resetStick(); };
      base.addEventListener('pointerup', end);
      base.addEventListener('pointercancel', end);
    }
    [['.lx-sprint', ACTION.SPRINT], ['.lx-jump', ACTION.JUMP]].forEach(function (entry) {
      var button = touch.querySelector(entry[0]);
      if (!button) return;
      var action = entry[1];
      var set = function (held) {
        return function (event) {
          event.preventDefault();
          if (held) button.setPointerCapture(event.pointerId);
          touchHeld[action] = held;
          button.classList.toggle('lx-held', held);
          sendAction(action);
        };
      };
      button.addEventListener('pointerdown', set(true));
      button.addEventListener('pointerup', set(false));
      button.addEventListener('pointercancel', set(false));
    });
    touch.hidden = false;
  }

  // Whether the scene has a player to move; the touch controls show only then.
  function setPlayerShown(shown) {
    document.documentElement.classList.toggle('lx-has-player', shown);
    if (!shown) releaseEverything();
  }

  function listen() {
    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('keyup', onKeyUp);
    window.addEventListener('blur', releaseEverything);
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) releaseEverything();
    });
    document.addEventListener('focusin', function (event) {
      if (typingTarget(event.target)) releaseEverything();
    });
    document.addEventListener('pointerdown', onPointer(true), true);
    document.addEventListener('pointerup', onPointer(false), true);
    document.addEventListener('pointercancel', onPointer(false), true);
    setUpTouch();
  }

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', listen);
  } else {
    listen();
  }

  return {
    holdSlider: holdSlider, releaseEverything: releaseEverything,
    setPlayerShown: setPlayerShown
  };
})();
