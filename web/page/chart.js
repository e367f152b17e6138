// The day's blood-sugar chart, drawn into its element as SVG made element by element, with the
// list of its marks under it: its coordinates are numbers written here, its labels text nodes.
// The element is the DOM mirror's (LarivexDom); this file only draws.
var LarivexChart = (function () {
  'use strict';

  var MARK = LarivexProtocol.markKind;
  var SVG = 'http://www.w3.org/2000/svg';

  function cssNumber(n) {
    return String(Math.round(n * 1000) / 1000);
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
    list.id = el.id + '-marks';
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

  return { draw: drawChart, name: nameChart };
})();
