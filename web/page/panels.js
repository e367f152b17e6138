// What panels do on the page beyond their looks: a collapsible Panel gets a toggle that folds
// it to its first part, and a ScrollStrip's element scrolls sideways in step with the
// Scrollbar its scene names (a swipe menu's pages).
var LarivexPanels = (function () {
  'use strict';

  // Phones in portrait (and held sideways) start with folding panels folded, so the world
  // stays visible.
  var SMALL_SCREEN = '(max-width: 600px), (max-height: 500px)';

  var TOGGLE_WORDS = 'Tampilkan atau sembunyikan';

  // The toggle is said with the panel's name ("... Misi Hari Ini"): its own words, then the
  // panel's title (titleId) or its label, so two panels' toggles never sound alike.
  function nameToggle(el, titleId, label) {
    var toggle = el.lxToggle;
    if (!toggle) return;
    if (titleId) {
      toggle.setAttribute('aria-labelledby', toggle.id + ' ' + titleId);
    } else {
      toggle.removeAttribute('aria-labelledby');
    }
    toggle.setAttribute('aria-label', !titleId && label ? TOGGLE_WORDS + ' ' + label : TOGGLE_WORDS);
  }

  function makeCollapsible(el) {
    if (el.lxToggle) return;
    var toggle = document.createElement('button');
    toggle.type = 'button';
    toggle.className = 'lx-collapse-toggle';
    toggle.setAttribute('aria-expanded', 'true');
    toggle.id = el.id + '-toggle';
    toggle.setAttribute('aria-label', TOGGLE_WORDS);
    toggle.addEventListener('click', function () {
      var collapsed = el.classList.toggle('lx-collapsed');
      toggle.setAttribute('aria-expanded', collapsed ? 'false' : 'true');
    });
    el.lxToggle = toggle;
    el.insertBefore(toggle, el.firstChild);
    if (window.matchMedia && window.matchMedia(SMALL_SCREEN).matches) {
      el.classList.add('lx-collapsed');
      toggle.setAttribute('aria-expanded', 'false');
    }
  }

  // ---- swipe strips ----
  // A strip (a ScrollStrip's element) scrolls sideways in step with the value of the scrollbar
  // its scene names, sent by C++ as an element id. The strip's own scrolling is off
  // (overflow hidden, only vertical panning left to the browser): a horizontal drag, with a
  // finger or the mouse, moves it here and reports the new value to that scrollbar, while the
  // pointer held reaches the game as its pointer input (input.js); the browser never takes the
  // gesture over, so the pointer stays held for as long as the finger is down.

  var DRAG_START_PX = 6;  // a tap on a page's button stays a tap
  var stripsByBar = new Map();  // scrollbar element id -> [strip elements]

  function room(strip) { return Math.max(0, strip.scrollWidth - strip.clientWidth); }

  function showOnStrip(strip, fraction) {
    if (strip.lxDrag && strip.lxDrag.moved) return;  // the finger leads while it drags
    // Its room is known only once it is laid out: asked before, in the middle of a scene's
    // build, it would lay the whole page out there and then; its first observation scrolls it.
    if (strip.lxStripListening && window.ResizeObserver && !strip.lxLaidOut) return;
    strip.scrollLeft = fraction * room(strip);
  }

  function listenForDrags(strip) {
    strip.addEventListener('pointerdown', function (event) {
      if (!event.isPrimary || (event.pointerType === 'mouse' && event.button !== 0)) return;
      strip.lxDrag = { pointer: event.pointerId, x: event.clientX, left: strip.scrollLeft,
                       moved: false };
    });
    strip.addEventListener('pointermove', function (event) {
      var drag = strip.lxDrag;
      if (!drag || drag.pointer !== event.pointerId) return;
      var dx = event.clientX - drag.x;
      if (!drag.moved) {
        if (Math.abs(dx) < DRAG_START_PX) return;
        // The strip may have glided since the finger went down: the drag starts from here.
        drag.moved = true;
        drag.x = event.clientX;
        drag.left = strip.scrollLeft;
        dx = 0;
        strip.setPointerCapture(event.pointerId);
      }
      var span = room(strip);
      var left = Math.min(span, Math.max(0, drag.left - dx));
      strip.scrollLeft = left;
      if (strip.lxBar) LarivexGame.call('lx_ui_value', strip.lxBar, span > 0 ? left / span : 0);
      event.preventDefault();
    });
    var end = function (event) {
      if (strip.lxDrag && strip.lxDrag.pointer === event.pointerId) strip.lxDrag = null;
    };
    strip.addEventListener('pointerup', end);
    strip.addEventListener('pointercancel', end);
    // A strip that was hidden had no room to scroll: once shown (or resized) it takes the
    // scrollbar's value again.
    if (window.ResizeObserver) {
      new ResizeObserver(function () {
        strip.lxLaidOut = true;
        var bar = strip.lxBar ? LarivexDom.element(strip.lxBar) : null;
        if (bar && bar.lxFraction !== undefined) showOnStrip(strip, bar.lxFraction);
      }).observe(strip);
    }
    strip.lxStripListening = true;
  }

  // Binds the strip element to the scrollbar element barId (0: to none).
  function bindStrip(strip, barId) {
    var old = strip.lxBar;
    if (old) {
      var list = (stripsByBar.get(old) || []).filter(function (el) { return el !== strip; });
      if (list.length > 0) { stripsByBar.set(old, list); } else { stripsByBar.delete(old); }
    }
    strip.lxBar = barId;
    strip.classList.toggle('lx-scroll-strip', barId !== 0);
    if (!barId) return;
    if (!strip.lxStripListening) listenForDrags(strip);
    var strips = stripsByBar.get(barId) || [];
    strips.push(strip);
    stripsByBar.set(barId, strips);
    var bar = LarivexDom.element(barId);
    if (bar && bar.lxFraction !== undefined) showOnStrip(strip, bar.lxFraction);
  }

  // After a Scrollbar's value changed (fraction 0..1): the strips bound to it scroll to it.
  function showValue(el, fraction) {
    el.lxFraction = fraction;
    var strips = stripsByBar.get(el.lxId);
    if (!strips) return;
    // A strip made again or removed is gone from the page; its binding goes with it.
    strips = strips.filter(function (strip) { return strip.isConnected && strip.lxBar === el.lxId; });
    if (strips.length > 0) { stripsByBar.set(el.lxId, strips); } else { stripsByBar.delete(el.lxId); }
    strips.forEach(function (strip) { showOnStrip(strip, fraction); });
  }

  // A card strip whose cards were shown or hidden (a food group chosen) starts again at its
  // first card, once for the whole change, in the frame after it.
  function cardsChanged(strip) {
    if (strip.lxRewinding) return;
    strip.lxRewinding = true;
    requestAnimationFrame(function () {
      strip.lxRewinding = false;
      strip.scrollLeft = 0;
    });
  }

  // ---- the student beside a panel ----
  // While a panel covers much of a phone's screen, the style sheet places #lx-view-frame where
  // the panel and the status leave room, and the world frames the student there
  // (LarivexWorld.setViewFrame); without the frame, the whole screen. Read only when the
  // frame's box changes.

  function watchViewFrame() {
    var frame = document.createElement('div');
    frame.id = 'lx-view-frame';
    frame.setAttribute('aria-hidden', 'true');
    document.body.appendChild(frame);
    var send = function () {
      var world = window.LarivexWorld;
      if (!world || typeof world.setViewFrame !== 'function') return;
      var box = frame.getBoundingClientRect();
      world.setViewFrame(box.width > 0 && box.height > 0 ?
          { x: box.left, y: box.top, width: box.width, height: box.height } : null);
    };
    if (window.ResizeObserver) new ResizeObserver(send).observe(frame);
    window.addEventListener('resize', send);
    window.addEventListener('larivex-world', send);  // its script comes after the start screen
  }

  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', watchViewFrame);
  } else {
    watchViewFrame();
  }

  return { makeCollapsible: makeCollapsible, nameToggle: nameToggle, bindStrip: bindStrip,
           showValue: showValue, cardsChanged: cardsChanged };
})();
