// The page side of the web back end, bundled into larivex.js (--pre-js): the DOM elements
// that mirror the game's UI objects, the keyboard, touch joystick and pointer, the bridge to
// the world renderer (window.LarivexWorld from world.js), the developer overlay (?debug) and
// the goodbye screen. C++ decides what changed; this file only applies it.
//
// Safety: every text from the game is set as text (a Text node or an input's value), never as
// markup; picture URLs arrive checked by C++ and are quoted with JSON.stringify into a CSS
// custom property, never written into markup.
var LarivexUi = (function () {
  'use strict';

  var TEXT = 1, IMAGE = 2, SLIDER = 4, BUTTON = 8, SCROLLBAR = 16, INPUT = 32;
  var VIDEO = 64, AUDIO = 128;
  var WIDGET_CLASSES = [
    [TEXT, 'lx-text'], [IMAGE, 'lx-image'], [SLIDER, 'lx-slider'],
    [BUTTON, 'lx-button'], [SCROLLBAR, 'lx-scrollbar'], [INPUT, 'lx-input'],
    [VIDEO, 'lx-video'], [AUDIO, 'lx-audio']
  ];
  var elements = new Map();  // object id -> element
  var uiRoot = null;

  function root() {
    if (!uiRoot) uiRoot = document.getElementById('lx-ui') || document.body;
    return uiRoot;
  }

  function call(name) {
    var fn = Module['_' + name];
    if (typeof fn !== 'function') return;
    fn.apply(null, Array.prototype.slice.call(arguments, 1));
  }

  function sendText(id, text) {
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    if (!ptr) return;
    stringToUTF8(text, ptr, size);
    call('lx_ui_text', id, ptr);
    _free(ptr);
  }

  function isObjectElement(node) {
    return node.nodeType === 1 && node.lxId !== undefined;
  }

  function cssNumber(n) {
    return String(Math.round(n * 1000) / 1000);
  }

  function rgba(r, g, b, a) {
    return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' +
        Math.round(b * 255) + ',' + cssNumber(a) + ')';
  }

  // ---- elements ----

  function makeControl(el, widgets) {
    var id = el.lxId;
    if ((widgets & BUTTON) !== 0) {
      el.type = 'button';
      el.addEventListener('click', function (event) {
        call('lx_ui_click', id);
        // A mouse click leaves focus on the button, where Space would press it again.
        if (event.detail > 0) el.blur();
      });
    } else if ((widgets & INPUT) !== 0) {
      var input = document.createElement('input');
      input.type = 'text';
      input.className = 'lx-control';
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.setAttribute('autocapitalize', 'words');
      input.setAttribute('enterkeyhint', 'done');
      input.addEventListener('input', function () { sendText(id, input.value); });
      // Enter or the phone keyboard's "done" closes the keyboard.
      input.addEventListener('keydown', function (event) {
        if (event.key === 'Enter') input.blur();
      });
      el.lxControl = input;
      el.appendChild(input);
    } else if ((widgets & (SLIDER | SCROLLBAR)) !== 0) {
      var track = document.createElement('div');
      track.className = 'lx-track';
      var fill = document.createElement('div');
      fill.className = 'lx-fill';
      track.appendChild(fill);
      el.appendChild(track);
      var range = document.createElement('input');
      range.type = 'range';
      range.className = 'lx-control';
      range.step = 'any';
      range.addEventListener('input', function () {
        var value = parseFloat(range.value);
        if (isFinite(value)) call('lx_ui_value', id, value);
      });
      if ((widgets & SLIDER) !== 0) {
        range.addEventListener('pointerdown', function () {
          pressedSlider = id;
          call('lx_ui_pointer', id, 1);
        });
      }
      el.lxControl = range;
      el.appendChild(range);
    }
  }

  function create(id, parentId, widgets, path) {
    var old = elements.get(id);
    if (old) dropMedia(old);
    var primaryButton = (widgets & BUTTON) !== 0;
    var el = document.createElement(primaryButton ? 'button' : 'div');
    el.lxId = id;
    el.lxStyle = [];
    el.classList.add('lx-object');
    WIDGET_CLASSES.forEach(function (entry) {
      if ((widgets & entry[0]) !== 0) el.classList.add(entry[1]);
    });
    el.setAttribute('data-path', path);
    if (COLLAPSIBLE_PATHS.indexOf(path) >= 0) makeCollapsible(el);
    if ((widgets & TEXT) !== 0 && (primaryButton || (widgets & INPUT) === 0)) {
      el.lxText = document.createTextNode('');
      el.appendChild(el.lxText);
    }
    makeControl(el, widgets);
    if ((widgets & (VIDEO | AUDIO)) !== 0) makeMedia(el, widgets);
    if (old) {
      Array.prototype.slice.call(old.childNodes).forEach(function (child) {
        if (isObjectElement(child)) el.appendChild(child);
      });
      old.replaceWith(el);
    } else {
      var parent = elements.get(parentId) || root();
      parent.appendChild(el);
    }
    elements.set(id, el);
  }

  function remove(id) {
    var el = elements.get(id);
    if (!el) return;
    elements.delete(id);
    dropMedia(el);
    el.querySelectorAll('.lx-object').forEach(function (inner) {
      elements.delete(inner.lxId);
      dropMedia(inner);
    });
    el.remove();
  }

  function order(parentId, ids) {
    var parent = elements.get(parentId);
    if (!parent) return;
    var current = Array.prototype.filter.call(parent.children, isObjectElement);
    var same = current.length === ids.length;
    for (var i = 0; same && i < ids.length; i++) same = current[i].lxId === ids[i];
    if (same) return;
    for (var j = 0; j < ids.length; j++) {
      var child = elements.get(ids[j]);
      if (child) parent.appendChild(child);
    }
  }

  function setStyleClass(id, text) {
    var el = elements.get(id);
    if (!el) return;
    el.lxStyle.forEach(function (name) { el.classList.remove(name); });
    el.lxStyle = text.split(/\s+/).filter(function (name) { return name.length > 0; });
    el.lxStyle.forEach(function (name) { el.classList.add(name); });
    if (el.classList.contains('lx-collapsible')) makeCollapsible(el);
    if (el.classList.contains('lx-swipe-strip')) bindStripToSibling(el);
  }

  function setShown(id, shown) {
    var el = elements.get(id);
    if (el) el.hidden = !shown;
  }

  function setScale(id, x, y) {
    var el = elements.get(id);
    if (!el) return;
    el.style.transform = (x === 1 && y === 1) ? '' :
        'scale(' + cssNumber(x) + ',' + cssNumber(y) + ')';
  }

  function setText(id, text) {
    var el = elements.get(id);
    if (el && el.lxText && el.lxText.data !== text) el.lxText.data = text;
  }

  function setTextColour(id, r, g, b, a) {
    var el = elements.get(id);
    if (el) el.style.color = rgba(r, g, b, a);
  }

  function setImage(id, url, r, g, b, a) {
    var el = elements.get(id);
    if (!el) return;
    // Checked by C++ (letters, digits, space, . _ - / only); quoted here all the same.
    if (url && !/["'()\\]|\.\./.test(url)) {
      el.style.setProperty('--lx-sprite', 'url(' + JSON.stringify(url) + ')');
    } else {
      el.style.removeProperty('--lx-sprite');
    }
    el.style.setProperty('--lx-tint', rgba(r, g, b, 1));
    el.style.setProperty('--lx-alpha', cssNumber(a));
  }

  function setValue(id, minValue, maxValue, value) {
    var el = elements.get(id);
    if (!el) return;
    var span = maxValue - minValue;
    var fraction = span > 0 ? (value - minValue) / span : 0;
    fraction = Math.min(1, Math.max(0, fraction));
    el.style.setProperty('--lx-fraction', cssNumber(fraction));
    var range = el.lxControl;
    if (range) {
      range.min = String(minValue);
      range.max = String(maxValue);
      if (parseFloat(range.value) !== value) range.value = String(value);
    }
    if (el.lxStrip) el.lxStrip.show(fraction);
  }

  function setInputText(id, text, limit) {
    var el = elements.get(id);
    if (!el || !el.lxControl) return;
    var input = el.lxControl;
    if (input.value !== text) input.value = text;
    if (limit > 0) {
      input.maxLength = limit;
    } else {
      input.removeAttribute('maxlength');
    }
  }

  function setInteractable(id, on) {
    var el = elements.get(id);
    if (!el) return;
    el.classList.toggle('lx-noninteractable', !on);
    if (el.tagName === 'BUTTON') el.disabled = !on;
    if (el.lxControl) el.lxControl.disabled = !on;
  }

  // ---- media: a <video> or <audio> in the element of a VideoPlayer or AudioSource ----
  //
  // C++ says what each medium should do (setMedia, seekMedia); the medium reports through
  // lx_media_report: prepared with its length, its position on every frame while it plays, its
  // end, a failure. Each report carries the number of the last seek applied, so C++ can drop a
  // position read before a newer seek. Looping is done here, on the end, so C++ hears of it.
  //
  // Sound: phones let a page make sound only after the player has touched it. Until the first
  // tap or key press every medium plays muted (allowed everywhere), so a lesson's timing and the
  // end of a voice line are the same with or without sound; that gesture (pointerup: on touch
  // screens pointerdown does not count) turns the sound on, and each later one unmutes and
  // restarts a medium the browser still held back.

  var MEDIA_PREPARED = 0, MEDIA_TIME = 1, MEDIA_ENDED = 2, MEDIA_FAILED = 3;
  var media = new Map();  // object id -> <video> or <audio>
  var soundAllowed = false;
  var polling = false;

  function reportMedia(m, kind, seconds) {
    call('lx_media_report', m.lxOwner, kind, seconds, m.lxSeek);
  }

  function makeMedia(el, widgets) {
    var video = (widgets & VIDEO) !== 0;
    var m = document.createElement(video ? 'video' : 'audio');
    m.lxOwner = el.lxId;  // not lxId: the medium is no object element
    m.lxSeek = 0;
    m.lxWanted = false;
    m.lxLoop = false;
    m.lxPrepared = false;
    m.preload = 'auto';
    m.muted = !soundAllowed;
    if (video) m.setAttribute('playsinline', '');
    var prepared = function () {
      if (m.lxPrepared || !m.getAttribute('src')) return;
      m.lxPrepared = true;
      reportMedia(m, MEDIA_PREPARED, isFinite(m.duration) ? m.duration : 0);
    };
    m.addEventListener('loadedmetadata', prepared);
    m.addEventListener('canplay', prepared);
    m.addEventListener('timeupdate', function () { reportMedia(m, MEDIA_TIME, m.currentTime); });
    m.addEventListener('playing', pollMedia);
    m.addEventListener('ended', function () {
      if (m.lxLoop && m.lxWanted) {
        m.currentTime = 0;
        startMedia(m);
      } else {
        m.lxWanted = false;
      }
      reportMedia(m, MEDIA_ENDED, 0);
    });
    m.addEventListener('error', function () {
      if (m.getAttribute('src')) reportMedia(m, MEDIA_FAILED, 0);
    });
    el.lxMedia = m;
    el.appendChild(m);
    media.set(el.lxId, m);
  }

  function dropMedia(el) {
    var m = el.lxMedia;
    if (!m) return;
    el.lxMedia = null;
    if (media.get(el.lxId) === m) media.delete(el.lxId);
    m.lxWanted = false;
    m.pause();
    if (m.getAttribute('src')) {
      m.removeAttribute('src');
      m.load();
    }
  }

  function startMedia(m) {
    var started = m.play();
    if (!started || typeof started.catch !== 'function') return;
    started.catch(function (error) {
      if (error && error.name === 'NotAllowedError' && !m.muted && m.lxWanted) {
        m.muted = true;
        startMedia(m);
      }
    });
  }

  function pollMedia() {
    if (polling) return;
    polling = true;
    requestAnimationFrame(function poll() {
      var playing = false;
      media.forEach(function (m) {
        if (m.paused || m.seeking) return;
        playing = true;
        reportMedia(m, MEDIA_TIME, m.currentTime);
      });
      if (playing) {
        requestAnimationFrame(poll);
      } else {
        polling = false;
      }
    });
  }

  function setMedia(id, url, playing, looping, volume) {
    var m = media.get(id);
    if (!m) return;
    // Checked by C++ like picture paths; refused here all the same.
    if (/["'()\\]|\.\./.test(url)) url = '';
    if ((m.getAttribute('src') || '') !== url) {
      m.lxPrepared = false;
      if (url) {
        m.setAttribute('src', url);
      } else {
        m.removeAttribute('src');
        m.load();
      }
    }
    m.lxLoop = looping;
    m.volume = Math.min(1, Math.max(0, volume)) || 0;
    m.lxWanted = playing && url.length > 0;
    if (m.lxWanted) {
      if (m.paused) startMedia(m);
    } else if (!m.paused) {
      m.pause();
    }
  }

  function seekMedia(id, seconds, seek) {
    var m = media.get(id);
    if (!m) return;
    m.lxSeek = seek;
    if (isFinite(seconds)) m.currentTime = Math.max(0, seconds);
  }

  function allowSound() {
    soundAllowed = true;
    media.forEach(function (m) {
      m.muted = false;
      if (m.lxWanted && m.paused) startMedia(m);
    });
  }

  // ---- collapsible panels: style class "lx-collapsible", or one of these ----

  var COLLAPSIBLE_PATHS = ['Canvas/QuestPanel'];

  function makeCollapsible(el) {
    if (el.lxToggle) return;
    var toggle = document.createElement('button');
    toggle.type = 'button';
    toggle.className = 'lx-collapse-toggle';
    toggle.setAttribute('aria-expanded', 'true');
    toggle.setAttribute('aria-label', 'Tampilkan atau sembunyikan');
    toggle.addEventListener('click', function () {
      var collapsed = el.classList.toggle('lx-collapsed');
      toggle.setAttribute('aria-expanded', collapsed ? 'false' : 'true');
    });
    el.lxToggle = toggle;
    el.insertBefore(toggle, el.firstChild);
    // Phones in portrait start with the panel folded, so the world stays visible.
    if (window.matchMedia && window.matchMedia('(max-width: 600px), (max-height: 500px)').matches) {
      el.classList.add('lx-collapsed');
      toggle.setAttribute('aria-expanded', 'false');
    }
  }

  // ---- swipe strips: a Scrollbar's value bound to a horizontally scrolling element ----
  //
  // bindStrip(scrollbarPath, stripPath) binds by data-path; an element with the style class
  // "lx-swipe-strip" binds itself to the first Scrollbar among its siblings.

  function bindStrip(scrollbarEl, stripEl) {
    if (!scrollbarEl || !stripEl || scrollbarEl.lxStrip) return;
    var id = scrollbarEl.lxId;
    var echo = false;
    function room() { return stripEl.scrollWidth - stripEl.clientWidth; }
    scrollbarEl.lxStrip = {
      show: function (fraction) {
        echo = true;
        stripEl.scrollLeft = fraction * room();
      }
    };
    stripEl.addEventListener('scroll', function () {
      if (echo) { echo = false; return; }
      var span = room();
      call('lx_ui_value', id, span > 0 ? stripEl.scrollLeft / span : 0);
    }, { passive: true });
  }

  function byPath(path) {
    var found = null;
    elements.forEach(function (el) {
      if (!found && el.getAttribute('data-path') === path) found = el;
    });
    return found;
  }

  function bindStripToSibling(stripEl) {
    var parent = stripEl.parentElement;
    if (!parent) return;
    var bar = Array.prototype.find.call(parent.children, function (child) {
      return child !== stripEl && child.classList.contains('lx-scrollbar');
    });
    if (bar) bindStrip(bar, stripEl);
  }

  // ---- input ----

  var ACTIONS = {
    KeyW: 0, ArrowUp: 0, KeyS: 1, ArrowDown: 1, KeyA: 2, ArrowLeft: 2, KeyD: 3, ArrowRight: 3,
    ShiftLeft: 4, ShiftRight: 4, Space: 5
  };
  var SPRINT = 4, JUMP = 5, POINTER = 6;
  var keysHeld = [[], [], [], [], [], []];
  var touchHeld = [false, false, false, false, false, false];
  var pressedSlider = 0;

  function typingTarget(target) {
    if (!target || target.nodeType !== 1) return false;
    var tag = target.tagName;
    return tag === 'INPUT' || tag === 'TEXTAREA' || tag === 'SELECT' || target.isContentEditable;
  }

  function sendAction(action) {
    var held = keysHeld[action].length > 0 || touchHeld[action];
    call('lx_input_action', action, held ? 1 : 0);
  }

  function releaseEverything() {
    keysHeld = [[], [], [], [], [], []];
    touchHeld = [false, false, false, false, false, false];
    if (pressedSlider) {
      call('lx_ui_pointer', pressedSlider, 0);
      pressedSlider = 0;
    }
    resetStick();
    call('lx_input_release_all');
  }

  function onKeyDown(event) {
    var action = ACTIONS[event.code];
    if (action === undefined || event.ctrlKey || event.metaKey || event.altKey) return;
    // Typing a name must never walk the character.
    if (typingTarget(event.target)) return;
    // Space on a focused button presses that button instead.
    if (action === JUMP && event.target && event.target.tagName === 'BUTTON') return;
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
      call('lx_input_action', POINTER, down ? 1 : 0);
      if (!down && pressedSlider) {
        call('lx_ui_pointer', pressedSlider, 0);
        pressedSlider = 0;
      }
    };
  }

  // ---- touch controls ----

  var stick = null;  // {base, knob, pointer, radius}

  function resetStick() {
    if (!stick) return;
    stick.pointer = null;
    stick.knob.style.transform = '';
    call('lx_input_stick', 0, 0);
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
        call('lx_input_stick', dx / radius, -dy / radius);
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
    [['.lx-sprint', SPRINT], ['.lx-jump', JUMP]].forEach(function (entry) {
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

  function setPlayerShown(shown) {
    document.documentElement.classList.toggle('lx-has-player', shown);
    if (!shown) releaseEverything();
  }

  // ---- world ----

  var boxes = [];
  var worldFailed = false;

  function world() {
    var w = window.LarivexWorld;
    return w && typeof w.frame === 'function' ? w : null;
  }

  function worldFailure(error) {
    if (worldFailed) return;
    worldFailed = true;
    console.error('world: ' + ((error && error.message) || error));
  }

  function worldBegin() { boxes = []; }

  function worldBox(name, cx, cy, cz, sx, sy, sz) {
    boxes.push({ name: name, cx: cx, cy: cy, cz: cz, sx: sx, sy: sy, sz: sz });
  }

  function worldInit() {
    var w = world();
    var canvas = document.getElementById('world');
    if (!w || !canvas || typeof w.init !== 'function') return;
    try { w.init(canvas, boxes); } catch (error) { worldFailure(error); }
  }

  function worldFrame(px, py, pz, yaw, speed, time01, cameraYaw) {
    var w = world();
    if (!w) return;
    try {
      w.frame({ px: px, py: py, pz: pz, yaw: yaw, speed: speed, time01: time01,
                cameraYaw: cameraYaw });
    } catch (error) { worldFailure(error); }
  }

  function cameraYaw() {
    var w = window.LarivexWorld;
    var yaw = w ? Number(w.cameraYaw) : NaN;
    return isFinite(yaw) ? yaw : NaN;
  }

  // ---- developer overlay ----

  var KEPT_LINES = 500;
  var debugPanel = null;

  function debugRequested() {
    return /(?:^|[?&])debug(?:=|&|$)/.test(window.location.search.substring(1));
  }

  function debugAppend(text) {
    if (!debugPanel) {
      debugPanel = document.createElement('div');
      debugPanel.id = 'lx-debug';
      var bar = document.createElement('button');
      bar.type = 'button';
      bar.className = 'lx-debug-toggle';
      bar.textContent = 'log';
      bar.addEventListener('click', function () { debugPanel.classList.toggle('lx-folded'); });
      var lines = document.createElement('div');
      lines.className = 'lx-debug-lines';
      debugPanel.appendChild(bar);
      debugPanel.appendChild(lines);
      document.body.appendChild(debugPanel);
    }
    var box = debugPanel.lastChild;
    var atEnd = box.scrollTop + box.clientHeight >= box.scrollHeight - 4;
    text.split('\n').forEach(function (line) {
      var row = document.createElement('div');
      if (line.lastIndexOf('error: ', 0) === 0) row.className = 'lx-debug-error';
      row.textContent = line;
      box.appendChild(row);
    });
    while (box.childNodes.length > KEPT_LINES) box.removeChild(box.firstChild);
    if (atEnd) box.scrollTop = box.scrollHeight;
  }

  // The kept log lines (the last 500), for tests and the console.
  function logLines() {
    var fn = Module['_lx_log_text'];
    if (typeof fn !== 'function') return [];
    var text = UTF8ToString(fn());
    return text.length > 0 ? text.split('\n') : [];
  }

  // ---- measurements, for the benchmarks and the console ----

  // The last frames' work in C++ (engine frame, DOM sync, world update), ms, oldest first.
  function frameTimes() {
    var count = Module['_lx_frame_time_count'];
    var copy = Module['_lx_frame_times'];
    if (typeof count !== 'function' || typeof copy !== 'function') return [];
    var kept = count();
    if (kept <= 0) return [];
    var ptr = _malloc(kept * 8);
    if (!ptr) return [];
    var copied = copy(ptr, kept);
    // Read after the calls: a memory growth replaces HEAPF64.
    var times = Array.prototype.slice.call(HEAPF64.subarray(ptr >> 3, (ptr >> 3) + copied));
    _free(ptr);
    return times;
  }

  // The size of the game's WebAssembly memory in bytes.
  function memoryBytes() {
    return typeof wasmMemory !== 'undefined' && wasmMemory ? wasmMemory.buffer.byteLength : 0;
  }

  // ---- page states ----

  function ready() {
    document.documentElement.classList.add('lx-running');
    var loading = document.getElementById('lx-loading');
    if (loading) loading.hidden = true;
  }

  function goodbye() {
    releaseEverything();
    document.documentElement.classList.remove('lx-running', 'lx-has-player');
    var page = document.getElementById('lx-goodbye');
    if (!page) return;
    page.hidden = false;
    var again = page.querySelector('button');
    if (again) {
      again.addEventListener('click', function () { window.location.reload(); });
      again.focus();
    }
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
    document.addEventListener('pointerup', allowSound, true);
    window.addEventListener('keydown', allowSound, true);
    setUpTouch();
  }

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', listen);
  } else {
    listen();
  }

  return {
    create: create, remove: remove, order: order, setStyleClass: setStyleClass,
    setShown: setShown, setScale: setScale, setText: setText, setTextColour: setTextColour,
    setImage: setImage, setValue: setValue, setInputText: setInputText,
    setInteractable: setInteractable, setMedia: setMedia, seekMedia: seekMedia,
    bindStrip: function (scrollbarPath, stripPath) {
      bindStrip(byPath(scrollbarPath), byPath(stripPath));
    },
    setPlayerShown: setPlayerShown,
    worldBegin: worldBegin, worldBox: worldBox, worldInit: worldInit, worldFrame: worldFrame,
    cameraYaw: cameraYaw,
    debugRequested: debugRequested, debugAppend: debugAppend, logLines: logLines,
    frameTimes: frameTimes, memoryBytes: memoryBytes,
    ready: ready, goodbye: goodbye,
    element: function (id) { return elements.get(id) || null; }
  };
})();
if (typeof window !== 'undefined') window.LarivexUi = LarivexUi;
