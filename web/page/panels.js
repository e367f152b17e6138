// What panels do on the page beyond their looks: a collapsible Panel gets a toggle that folds
// it to its first part, and an element with the style class "lx-swipe-strip" scrolls
// sideways in step with the first Scrollbar among its siblings (a swipe menu).
var LarivexPanels = (function () {
  'use strict';

  // Phones in portrait (and held sideways) start with folding panels folded, so the world
  // stays visible.
  var SMALL_SCREEN = '(max-width: 600px), (max-height: 500px)';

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
    if (window.matchMedia && window.matchMedia(SMALL_SCREEN).matches) {
      el.classList.add('lx-collapsed');
      toggle.setAttribute('aria-expanded', 'false');
    }
  }

  // Binds the value of the Scrollbar element to the scroll position of stripEl, both ways.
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
      LarivexGame.call('lx_ui_value', id, span > 0 ? stripEl.scrollLeft / span : 0);
    }, { passive: true });
  }

  function bindStripToSibling(stripEl) {
    var parent = stripEl.parentElement;
    if (!parent) return;
    var bar = Array.prototype.find.call(parent.children, function (child) {
      return child !== stripEl && child.classList.contains('lx-scrollbar');
    });
    if (bar) bindStrip(bar, stripEl);
  }

  // After an element's style classes changed.
  function styled(el) {
    if (el.classList.contains('lx-swipe-strip')) bindStripToSibling(el);
  }

  // After a Scrollbar's value changed: a bound strip scrolls to it.
  function showValue(el, fraction) {
    if (el.lxStrip) el.lxStrip.show(fraction);
  }

  return { makeCollapsible: makeCollapsible, styled: styled, showValue: showValue };
})();
