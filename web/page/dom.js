// The elements that mirror the game's UI objects, one per object, addressed by its id and
// nested as the objects are: what the DOM mirror in C++ (platform/web/DomMirror) sends is
// applied here, and what the player does on an element is sent back as a UI event. C++
// decides what changed; this file only applies it.
//
// Each element has the class lx-object, a class per widget (lx-text, lx-image, ...), the
// style classes its scene gives the object, and the object's path as data-path, which is
// there for tests and debugging only: nothing styles or finds an element by it.
//
// Safety: every text from the game is set as text (a Text node or an input's value), never as
// markup; picture URLs arrive checked by C++ and are quoted with JSON.stringify into a CSS
// custom property, never written into markup. A chart is drawn by LarivexChart (chart.js).
var LarivexDom = (function () {
  'use strict';

  // The widget bits the C++ side sends, from the build's shared protocol.
  var WIDGET = LarivexProtocol.widget;
  var elements = new Map();  // object id -> element
  var uiLayer = null;

  function layer() {
    if (!uiLayer) uiLayer = document.getElementById('lx-ui') || document.body;
    return uiLayer;
  }

  function elementId(id) {
    return 'lx-o' + id;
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

  function makeControl(el, widgets) {
    var id = el.lxId;
    if ((widgets & WIDGET.BUTTON) !== 0) {
      el.type = 'button';
      el.addEventListener('click', function (event) {
        LarivexGame.call('lx_ui_click', id);
        // A mouse click leaves focus on the button, where Space would press it again.
        if (event.detail > 0) el.blur();
      });
    } else if ((widgets & WIDGET.INPUT) !== 0) {
      var input = document.createElement('input');
      input.type = 'text';
      input.className = 'lx-control';
      input.autocomplete = 'off';
      input.spellcheck = false;
      input.setAttribute('autocapitalize', 'words');
      input.setAttribute('enterkeyhint', 'done');
      input.addEventListener('input', function () {
        LarivexGame.callWithText('lx_ui_text', id, input.value);
      });
      // Enter or the phone keyboard's "done" answers as the form's button would, and closes
      // the keyboard; an Enter that only ends a composition is not the player's.
      input.addEventListener('keydown', function (event) {
        if (event.key !== 'Enter' || event.isComposing) return;
        LarivexGame.call('lx_ui_submit', id);
        input.blur();
      });
      el.lxControl = input;
      el.appendChild(input);
    } else if ((widgets & (WIDGET.SLIDER | WIDGET.SCROLLBAR)) !== 0) {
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
        if (isFinite(value)) LarivexGame.call('lx_ui_value', id, value);
      });
      if ((widgets & WIDGET.SLIDER) !== 0) {
        range.addEventListener('pointerdown', function () { LarivexInput.holdSlider(id); });
      }
      el.lxControl = range;
      el.appendChild(range);
    }
  }

  function create(id, parentId, widgets, path) {
    var old = elements.get(id);
    if (old) forget(old);
    var primaryButton = (widgets & WIDGET.BUTTON) !== 0;
    var el = document.createElement(primaryButton ? 'button' : 'div');
    el.lxId = id;
    el.id = elementId(id);  // what another element's aria-labelledby names it by
    el.lxStyle = [];  // C++ sends the style classes of a made-again element anew
    el.lxChartable = (widgets & WIDGET.CHART) !== 0;
    el.classList.add('lx-object');
    LarivexProtocol.widgetClasses.forEach(function (entry) {
      if ((widgets & entry[0]) !== 0) el.classList.add(entry[1]);
    });
    el.setAttribute('data-path', path);
    if ((widgets & WIDGET.COLLAPSIBLE) !== 0) LarivexPanels.makeCollapsible(el);
    if ((widgets & WIDGET.TEXT) !== 0 && (primaryButton || (widgets & WIDGET.INPUT) === 0)) {
      el.lxText = document.createTextNode('');
      el.appendChild(el.lxText);
    }
    makeControl(el, widgets);
    if ((widgets & (WIDGET.VIDEO | WIDGET.AUDIO)) !== 0) {
      LarivexMedia.make(el, (widgets & WIDGET.VIDEO) !== 0);
    }
    if (old) {
      Array.prototype.slice.call(old.childNodes).forEach(function (child) {
        if (isObjectElement(child)) el.appendChild(child);
      });
      old.replaceWith(el);
    } else {
      var parent = elements.get(parentId) || layer();
      parent.appendChild(el);
    }
    elements.set(id, el);
  }

  // What the page holds for an element that goes: its medium, its chart's watch.
  function forget(el) {
    LarivexMedia.drop(el);
    if (el.lxChartWatched) chartSizes.unobserve(el);
  }

  function remove(id) {
    var el = elements.get(id);
    if (!el) return;
    elements.delete(id);
    forget(el);
    el.querySelectorAll('.lx-object').forEach(function (inner) {
      elements.delete(inner.lxId);
      forget(inner);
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
    // Only what is out of place moves (an element made late goes to its place): each element
    // moved is restyled whole, and a big panel costs a slow phone milliseconds.
    var cursor = objectElementFrom(parent.firstChild);
    for (var j = 0; j < ids.length; j++) {
      var child = elements.get(ids[j]);
      if (!child || child.parentNode !== parent) continue;
      if (child === cursor) {
        cursor = objectElementFrom(cursor.nextSibling);
      } else {
        parent.insertBefore(child, cursor);  // no cursor: at the end
      }
    }
  }

  function objectElementFrom(node) {
    while (node && !isObjectElement(node)) node = node.nextSibling;
    return node;
  }

  function setStyleClass(id, text) {
    var el = elements.get(id);
    if (!el) return;
    el.lxStyle.forEach(function (name) { el.classList.remove(name); });
    el.lxStyle = text.split(/\s+/).filter(function (name) { return name.length > 0; });
    el.lxStyle.forEach(function (name) { el.classList.add(name); });
  }

  function setShown(id, shown) {
    var el = elements.get(id);
    if (!el || el.hidden === !shown) return;
    el.hidden = !shown;
    var parent = el.parentElement;
    if (parent && parent.classList.contains('card-strip')) LarivexPanels.cardsChanged(parent);
  }

  function setScale(id, x, y) {
    var el = elements.get(id);
    if (!el) return;
    // A pulse scales an element every frame; a step the page cannot show is not written.
    var transform = (x === 1 && y === 1) ? '' :
        'scale(' + cssNumber(x) + ',' + cssNumber(y) + ')';
    if (el.lxTransform === transform) return;
    el.lxTransform = transform;
    el.style.transform = transform;
  }

  // A typewriter's text is laid out whole from the start: the part not yet typed sits in a
  // hidden span that keeps its place, so each new letter moves text between two nodes and
  // never changes the element's size.
  function showText(el) {
    var full = el.lxFull || '';
    var visible = el.lxVisible === undefined ? -1 : el.lxVisible;
    var cut = visible < 0 || visible >= full.length ? full.length : visible;
    var seen = full.slice(0, cut);
    if (el.lxText.data !== seen) el.lxText.data = seen;
    var rest = full.slice(cut);
    if (!el.lxRest) {
      if (!rest) return;
      el.lxRest = document.createElement('span');
      el.lxRest.className = 'lx-untyped';
      el.lxRest.appendChild(document.createTextNode(''));
      el.insertBefore(el.lxRest, el.lxText.nextSibling);
    }
    if (el.lxRest.firstChild.data !== rest) el.lxRest.firstChild.data = rest;
  }

  function setText(id, text) {
    var el = elements.get(id);
    if (!el || !el.lxText) return;
    el.lxFull = text;
    showText(el);
  }

  function setVisibleLength(id, length) {
    var el = elements.get(id);
    if (!el || !el.lxText) return;
    el.lxVisible = length;
    showText(el);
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

  // The filled part of a slider or scrollbar, coloured by the fill image of its object.
  function setFillColour(id, r, g, b, a) {
    var el = elements.get(id);
    if (el) el.style.setProperty('--lx-fill', rgba(r, g, b, a));
  }

  function setValue(id, minValue, maxValue, value) {
    var el = elements.get(id);
    if (!el) return;
    var span = maxValue - minValue;
    var fraction = span > 0 ? (value - minValue) / span : 0;
    fraction = Math.min(1, Math.max(0, fraction));
    // A bar's value moves a little every frame: only what the page shows differently is
    // written, since each write makes the browser restyle.
    var shown = cssNumber(fraction);
    if (el.lxFractionText !== shown) {
      el.lxFractionText = shown;
      el.style.setProperty('--lx-fraction', shown);
    }
    var range = el.lxControl;
    if (range) {
      // The ends first: a value outside them would be cut.
      var newRange = el.lxMin !== minValue || el.lxMax !== maxValue;
      if (el.lxMin !== minValue) {
        el.lxMin = minValue;
        range.min = String(minValue);
      }
      if (el.lxMax !== maxValue) {
        el.lxMax = maxValue;
        range.max = String(maxValue);
      }
      // A bar the player cannot move is only read: its control, which a screen reader
      // announces, follows in hundredths of the range (and to its ends); the fill above
      // follows in thousandths.
      var current = parseFloat(range.value);
      if (current !== value &&
          (newRange || !range.disabled || !(span > 0) || value <= minValue ||
           value >= maxValue || !(Math.abs(current - value) < span / 100))) {
        range.value = String(value);
      }
    }
    if (el.lxFraction !== fraction) LarivexPanels.showValue(el, fraction);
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

  function bindStrip(id, barId) {
    var el = elements.get(id);
    if (el) LarivexPanels.bindStrip(el, barId);
  }

  // A chart is drawn once its element takes room on the page: the day's end panel is built,
  // hidden, with the day, and drawing it then would cost the build a phone's frame for nothing.
  // Until then only the latest chart is kept.
  var chartSizes = typeof ResizeObserver === 'function' ? new ResizeObserver(function (entries) {
    entries.forEach(function (entry) {
      var el = entry.target;
      el.lxChartSeen = entry.contentRect.width > 0 || entry.contentRect.height > 0;
      var waiting = el.lxChartWaiting;
      if (!el.lxChartSeen || !waiting) return;
      el.lxChartWaiting = null;
      LarivexChart.draw(el, waiting);
    });
  }) : null;

  // chart: xMin, xMax, yMin, yMax, unit; band {low, high, label} or null; line {y, label} or
  // null; points: x, y pairs; marks: {x, kind, label} by x. Everything outside the ranges is
  // kept inside them.
  function setChart(id, chart) {
    var el = elements.get(id);
    if (!el) return;
    if (chartSizes && !el.lxChartSeen) {
      el.lxChartWaiting = chart;
      if (!el.lxChartWatched) {
        el.lxChartWatched = true;
        chartSizes.observe(el);
      }
      return;
    }
    LarivexChart.draw(el, chart);
  }

  function setInteractable(id, on) {
    var el = elements.get(id);
    if (!el) return;
    el.classList.toggle('lx-noninteractable', !on);
    if (el.tagName === 'BUTTON') el.disabled = !on;
    if (el.lxControl) el.lxControl.disabled = !on;
  }

  function setPlaceholder(id, text) {
    var el = elements.get(id);
    if (el && el.lxControl) el.lxControl.placeholder = text;
  }

  // On the control a player works (the input inside the element) or on the element itself; a
  // heading or region is the element. Every value is an attribute, never markup.
  function setAccessible(id, label, labelledBy, level, region, live) {
    var el = elements.get(id);
    if (!el) return;
    // A chart's name is its drawing's, which is made again as it changes.
    if (el.lxChartable) {
      el.lxChartName = { label: label, by: labelledBy > 0 ? elementId(labelledBy) : '' };
      LarivexChart.name(el);
      return;
    }
    var target = region || level > 0 || live ? el : (el.lxControl || el);
    var attribute = function (node, name, value) {
      if (value) node.setAttribute(name, value); else node.removeAttribute(name);
    };
    attribute(target, 'aria-label', label);
    attribute(target, 'aria-labelledby', labelledBy > 0 ? elementId(labelledBy) : '');
    attribute(el, 'role', region ? 'region' : level > 0 ? 'heading' : live ? 'status' : '');
    attribute(el, 'aria-level', !region && level > 0 ? String(level) : '');
    // Said when the reader is free; status implies it, the attribute is for older readers.
    attribute(el, 'aria-live', live ? 'polite' : '');
    LarivexPanels.nameToggle(el, labelledBy > 0 ? elementId(labelledBy) : '', label);
  }

  return {
    create: create, remove: remove, order: order, setStyleClass: setStyleClass,
    setShown: setShown, setScale: setScale, setText: setText,
    setVisibleLength: setVisibleLength, setTextColour: setTextColour,
    setImage: setImage, setFillColour: setFillColour, setValue: setValue,
    setInputText: setInputText, setInteractable: setInteractable, bindStrip: bindStrip,
    setPlaceholder: setPlaceholder, setAccessible: setAccessible,
    setChart: setChart,
    element: function (id) { return elements.get(id) || null; }
  };
})();
