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
// custom property, never written into markup. A chart is SVG made element by element, with
// the list of its marks under it: its coordinates are numbers written by this file, its labels
// text nodes.
var LarivexDom = (function () {
  'use strict';

  // The widget bits and mark kinds the C++ side sends, from the build's shared protocol.
  var WIDGET = LarivexProtocol.widget;
  var MARK = LarivexProtocol.markKind;
  var SVG = 'http://www.w3.org/2000/svg';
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
      // Enter or the phone keyboard's "done" closes the keyboard.
      input.addEventListener('keydown', function (event) {
        if (event.key === 'Enter') input.blur();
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
    if (el) el.hidden = !shown;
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

  // The chart's drawing in SVG units: its width, which the page scales to the element's, and
  // the plot's edges and height; the height of the whole grows with the rows of markers above.
  var CHART_W = 300;
  var PLOT_LEFT = 38, PLOT_RIGHT = 285, PLOT_H = 120;
  var MARKER_R = 8.5;  // a marker's half width
  var MARKER_STEP = 2 * MARKER_R + 3;  // from one marker's middle to the next one's in a row
  var MARKER_ROWS = 3;  // rows of markers before a crowded one moves to the right instead
  var STRIP_GAP = 6;  // between the lowest markers and the plot
  var UNIT_X = 7;  // where the axis's unit is written upright, left of its values
  var HOUR_LABEL_W = 34;  // room for "06:00" and a gap: hours closer than that are left out
  var HOUR_STEPS = [1, 2, 3, 4, 6, 12];
  var VALUE_LABEL_H = 11;  // axis values closer than that to one shown are left out

  // A mark kind's name makes the classes of its marker's shape and colour; its symbol, shown in
  // the list before the label, keeps a kind from resting on colour alone.
  var MARK_SYMBOLS = {};
  MARK_SYMBOLS[MARK.PLAIN] = '';
  MARK_SYMBOLS[MARK.MEAL] = '🍽️';
  MARK_SYMBOLS[MARK.ACTIVITY] = '🏃';

  function svgNode(name, attributes) {
    var node = document.createElementNS(SVG, name);
    Object.keys(attributes).forEach(function (key) {
      node.setAttribute(key, typeof attributes[key] === 'number' ?
          cssNumber(attributes[key]) : attributes[key]);
    });
    return node;
  }

  function svgText(text, attributes) {
    var node = svgNode('text', attributes);
    node.appendChild(document.createTextNode(text));
    return node;
  }

  function htmlNode(name, className, text) {
    var node = document.createElement(name);
    node.className = className;
    if (text) node.appendChild(document.createTextNode(text));
    return node;
  }

  function twoDigits(n) {
    return (n < 10 ? '0' : '') + String(n);
  }

  // A kind the page does not know is drawn as a plain mark.
  function markKind(kind) {
    var known = LarivexProtocol.markKindNames[kind] !== undefined;
    var at = known ? kind : MARK.PLAIN;
    return { kind: at, name: LarivexProtocol.markKindNames[at], symbol: MARK_SYMBOLS[at] || '' };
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
      drawChart(el, waiting);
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
    drawChart(el, chart);
  }

  // Each marker takes the lowest row where it clears the markers already there; when the rows
  // are full, the row that ends furthest left, just right of its last marker (a line joins it
  // to its place); past the right edge, a new row. No two markers ever overlap.
  function placeMarkers(marks, px) {
    var rowEnds = [];
    return marks.map(function (mark) {
      var x = px(mark.x);
      var row = -1;
      for (var r = 0; r < rowEnds.length && row < 0; ++r) {
        if (rowEnds[r] + MARKER_STEP <= x) row = r;
      }
      var at = x;
      if (row < 0 && rowEnds.length >= MARKER_ROWS) {
        row = rowEnds.indexOf(Math.min.apply(null, rowEnds));
        at = rowEnds[row] + MARKER_STEP;
        if (at > CHART_W - MARKER_R - 1) row = -1;
      }
      if (row < 0) {
        row = rowEnds.length;
        rowEnds.push(-Infinity);
        at = x;
      }
      rowEnds[row] = at;
      return { place: x, at: at, row: row };
    });
  }

  // The values the vertical axis writes: the line's, the band's edges and the range's ends,
  // in that order of need, each only where it clears those already written.
  function axisValues(chart, py) {
    var wanted = [];
    if (chart.line) wanted.push(chart.line.y);
    if (chart.band) wanted.push(chart.band.high, chart.band.low);
    wanted.push(chart.yMax, chart.yMin);
    var shown = [];
    wanted.forEach(function (value) {
      if (!(value >= chart.yMin && value <= chart.yMax)) return;
      var clear = shown.every(function (other) {
        return Math.abs(py(other) - py(value)) >= VALUE_LABEL_H;
      });
      if (clear) shown.push(value);
    });
    return shown;
  }

  // The hours the horizontal axis writes: every step-th hour of the clock, the smallest step
  // whose labels keep clear of each other.
  function hourStep(xMin, xMax) {
    var perHour = (PLOT_RIGHT - PLOT_LEFT) / (xMax - xMin);
    for (var i = 0; i < HOUR_STEPS.length; ++i) {
      if (perHour * HOUR_STEPS[i] >= HOUR_LABEL_W) return HOUR_STEPS[i];
    }
    return HOUR_STEPS[HOUR_STEPS.length - 1];
  }

  function drawChart(el, chart) {
    var xMin = chart.xMin, xMax = chart.xMax, yMin = chart.yMin, yMax = chart.yMax;
    var width = PLOT_RIGHT - PLOT_LEFT;
    var px = function (x) {
      var f = (x - xMin) / (xMax - xMin);
      return PLOT_LEFT + width * Math.min(1, Math.max(0, isFinite(f) ? f : 0));
    };
    var placed = placeMarkers(chart.marks, px);
    var rows = placed.reduce(function (most, p) { return Math.max(most, p.row + 1); }, 0);
    var stripBottom = 3 + rows * (2 * MARKER_R + 3);
    var top = stripBottom + STRIP_GAP, bottom = top + PLOT_H, height = bottom + 24;
    var py = function (y) {
      var f = (y - yMin) / (yMax - yMin);
      return bottom - PLOT_H * Math.min(1, Math.max(0, isFinite(f) ? f : 0));
    };
    var svg = svgNode('svg', { viewBox: '0 0 ' + CHART_W + ' ' + cssNumber(height),
                               class: 'lx-chart-svg' });
    var add = function (node) { svg.appendChild(node); return node; };
    add(svgNode('rect', { x: PLOT_LEFT, y: top, width: width, height: PLOT_H,
                          class: 'lx-chart-plot' }));
    // Behind the curve: the band, each mark's time, the line.
    var band = chart.band, line = chart.line;
    var bandShown = band && band.high > yMin && band.low < yMax;
    if (bandShown) {
      add(svgNode('rect', { x: PLOT_LEFT, y: py(band.high), width: width,
                            height: py(band.low) - py(band.high), class: 'lx-chart-band' }));
    }
    // One line for marks at about one place: from under the markers down through the plot.
    var lineAt = -Infinity;
    placed.forEach(function (at) {
      if (at.place - lineAt < MARKER_R / 2) return;
      lineAt = at.place;
      add(svgNode('line', { x1: at.place, x2: at.place, y1: stripBottom, y2: bottom,
                            class: 'lx-chart-mark' }));
    });
    var lineShown = line && line.y >= yMin && line.y <= yMax;
    if (lineShown) {
      add(svgNode('line', { x1: PLOT_LEFT, x2: PLOT_RIGHT, y1: py(line.y), y2: py(line.y),
                            class: 'lx-chart-line-level' }));
    }
    var coordinates = [];
    for (var p = 0; p + 1 < chart.points.length; p += 2) {
      if (isFinite(chart.points[p]) && isFinite(chart.points[p + 1])) {
        coordinates.push(cssNumber(px(chart.points[p])) + ',' +
                         cssNumber(py(chart.points[p + 1])));
      }
    }
    add(svgNode('polyline', { points: coordinates.join(' '), class: 'lx-chart-line' }));
    // Over the curve, each on a halo of the panel's colour: the band's and the line's labels.
    if (bandShown && band.label) {
      add(svgText(band.label, { x: PLOT_RIGHT - 4, y: py(Math.max(band.low, yMin)) - 5,
                                class: 'lx-chart-halo lx-chart-band-label' }));
    }
    if (lineShown && line.label) {
      add(svgText(line.label, { x: PLOT_RIGHT - 4, y: py(line.y) - 4,
                                class: 'lx-chart-halo lx-chart-line-label' }));
    }
    axisValues(chart, py).forEach(function (value) {
      add(svgText(String(Math.round(value)), { x: PLOT_LEFT - 4, y: py(value),
                                               class: 'lx-chart-axis lx-chart-y' }));
    });
    if (chart.unit) {
      var middle = (top + bottom) / 2;
      add(svgText(chart.unit, { x: UNIT_X, y: middle, class: 'lx-chart-axis lx-chart-unit',
                                transform: 'rotate(-90 ' + UNIT_X + ' ' + cssNumber(middle) + ')' }));
    }
    var step = hourStep(xMin, xMax);
    for (var hour = Math.ceil(step * Math.ceil(xMin / step)); hour <= xMax; hour += step) {
      add(svgText(twoDigits(((hour % 24) + 24) % 24) + ':00', {
        x: px(hour), y: bottom + 19, class: 'lx-chart-axis lx-chart-x' }));
    }
    // The numbered markers above the plot, the lowest row next to it.
    chart.marks.forEach(function (mark, i) {
      var at = placed[i];
      var y = stripBottom - MARKER_R - 1 - at.row * (2 * MARKER_R + 3);
      var g = add(svgNode('g', { class: 'lx-chart-marker lx-chart-marker-' +
                                        markKind(mark.kind).name }));
      if (at.at !== at.place) {
        g.appendChild(svgNode('line', { x1: at.at, y1: y, x2: at.place, y2: stripBottom,
                                        class: 'lx-chart-mark' }));
      }
      if (markKind(mark.kind).kind === MARK.ACTIVITY) {
        g.appendChild(svgNode('rect', { x: at.at - MARKER_R, y: y - MARKER_R, width: 2 * MARKER_R,
                                        height: 2 * MARKER_R, rx: 3,
                                        class: 'lx-chart-marker-shape' }));
      } else {
        g.appendChild(svgNode('circle', { cx: at.at, cy: y, r: MARKER_R,
                                          class: 'lx-chart-marker-shape' }));
      }
      g.appendChild(svgText(String(i + 1), { x: at.at, y: y, class: 'lx-chart-marker-number' }));
    });
    if (el.lxChart) {
      el.lxChart.replaceWith(svg);
    } else {
      el.appendChild(svg);
    }
    el.lxChart = svg;
    drawMarkList(el, chart.marks);
    nameChart(el);
  }

  // The list under the chart: each mark's number on its marker's shape, its kind's symbol and
  // its label, as text.
  function drawMarkList(el, marks) {
    var list = htmlNode('ol', 'lx-chart-list');
    list.id = elementId(el.lxId) + '-marks';
    marks.forEach(function (mark, i) {
      var kind = markKind(mark.kind);
      var item = htmlNode('li', 'lx-chart-item lx-chart-item-' + kind.name);
      // Spaces between the parts, for the words a reader says; the layout leaves them out.
      item.appendChild(htmlNode('span', 'lx-chart-badge', String(i + 1)));
      item.appendChild(document.createTextNode(' '));
      if (kind.symbol) {
        item.appendChild(htmlNode('span', 'lx-chart-symbol', kind.symbol));
        item.appendChild(document.createTextNode(' '));
      }
      item.appendChild(htmlNode('span', 'lx-chart-item-label', mark.label));
      list.appendChild(item);
    });
    list.hidden = marks.length === 0;
    if (el.lxChartList) {
      el.lxChartList.replaceWith(list);
    } else {
      el.appendChild(list);
    }
    el.lxChartList = list;
  }

  // A named chart is a picture whose description is its list; one without a name is left to
  // its list alone, and assistive technology skips the drawing.
  function nameChart(el) {
    var svg = el.lxChart;
    if (!svg) return;
    var name = el.lxChartName || { label: '', by: '' };
    var attribute = function (attr, value) {
      if (value) svg.setAttribute(attr, value); else svg.removeAttribute(attr);
    };
    var named = Boolean(name.label || name.by);
    attribute('role', named ? 'img' : '');
    attribute('aria-hidden', named ? '' : 'true');
    attribute('aria-label', name.label);
    attribute('aria-labelledby', name.by);
    var list = el.lxChartList;
    attribute('aria-describedby', named && list && !list.hidden ? list.id : '');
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
      nameChart(el);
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
