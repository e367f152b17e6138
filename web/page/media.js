// The page's media: a <video> in the element of a VideoPlayer, an <audio> kept on the element
// of an AudioSource.
//
// C++ says what each medium should do (set, seek); the medium reports through
// lx_media_report: prepared with its length, its position on every frame while it plays, its
// end, a failure. Each report carries the number of the last seek applied, so C++ can drop a
// position read before a newer seek. Looping is done here, on the end, so C++ hears of it.
//
// Sound: phones let a page make sound only after the player has touched it. Until the first
// tap or key press no sound is started at all, and a video plays muted (allowed everywhere), so
// a lesson's timing is the same with or without sound; that gesture (pointerup: on touch
// screens pointerdown does not count) turns the sound on and starts a sound still wanted, and
// each later one unmutes and restarts a medium the browser still held back. A volume of 0 (the
// game's sound switched off) mutes the medium, as phones that ignore the volume need.
var LarivexMedia = (function () {
  'use strict';

  var MEDIA = LarivexProtocol.mediaReport;  // what a medium reports, by the shared numbers
  var media = new Map();  // object id -> <video> or <audio>
  var soundAllowed = false;
  var polling = false;

  // Checked by C++ like picture paths; refused here all the same.
  function unsafeUrl(url) {
    return /["'()\\]|\.\./.test(url);
  }

  function report(m, kind, seconds) {
    LarivexGame.call('lx_media_report', m.lxOwner, kind, seconds, m.lxSeek);
  }

  // A medium is made only once it is given something to play: the first <video> or <audio> of a
  // page costs a phone tens of milliseconds (the browser's own styles for media), and a day
  // builds every panel's medium at its start while most are never played. Until then a seek is
  // kept for it. Audio stays out of the document: it never shows, so it is never styled.
  var waiting = new Map();  // object id -> element whose medium is not made yet

  function make(el, video) {
    el.lxMedia = null;
    el.lxMediaVideo = video;
    el.lxMediaSeek = 0;
    el.lxMediaSeconds = NaN;
    waiting.set(el.lxId, el);
  }

  function made(el) {
    var video = el.lxMediaVideo;
    var m = document.createElement(video ? 'video' : 'audio');
    m.lxOwner = el.lxId;  // not lxId: the medium is no object element
    m.lxSeek = el.lxMediaSeek;
    m.lxWanted = false;
    m.lxLoop = false;
    m.lxPrepared = false;
    m.preload = 'auto';
    m.lxVolume = 1;
    m.muted = !soundAllowed;
    if (video) m.setAttribute('playsinline', '');
    var prepared = function () {
      if (m.lxPrepared || !m.getAttribute('src')) return;
      m.lxPrepared = true;
      report(m, MEDIA.PREPARED, isFinite(m.duration) ? m.duration : 0);
    };
    m.addEventListener('loadedmetadata', prepared);
    m.addEventListener('canplay', prepared);
    m.addEventListener('timeupdate', function () { report(m, MEDIA.TIME, m.currentTime); });
    m.addEventListener('playing', poll);
    m.addEventListener('ended', function () {
      if (m.lxLoop && m.lxWanted) {
        m.currentTime = 0;
        start(m);
      } else {
        m.lxWanted = false;
      }
      report(m, MEDIA.ENDED, 0);
    });
    m.addEventListener('error', function () {
      if (m.getAttribute('src')) report(m, MEDIA.FAILED, 0);
    });
    el.lxMedia = m;
    if (video) el.appendChild(m);
    waiting.delete(el.lxId);
    media.set(el.lxId, m);
    return m;
  }

  // Stops and unloads the medium of el, if it has one.
  function drop(el) {
    if (waiting.get(el.lxId) === el) waiting.delete(el.lxId);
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

  function start(m) {
    if (!soundAllowed && m.tagName !== 'VIDEO') return;  // started by the first gesture
    var started = m.play();
    if (!started || typeof started.catch !== 'function') return;
    started.catch(function (error) {
      if (error && error.name === 'NotAllowedError' && !m.muted && m.lxWanted) {
        m.muted = true;
        start(m);
      }
    });
  }

  function poll() {
    if (polling) return;
    polling = true;
    requestAnimationFrame(function step() {
      var playing = false;
      media.forEach(function (m) {
        if (m.paused || m.seeking) return;
        playing = true;
        report(m, MEDIA.TIME, m.currentTime);
      });
      if (playing) {
        requestAnimationFrame(step);
      } else {
        polling = false;
      }
    });
  }

  function set(id, url, playing, looping, volume) {
    if (unsafeUrl(url)) url = '';
    var m = media.get(id);
    if (!m) {
      var el = waiting.get(id);
      if (!el || !url) return;
      m = made(el);
      m.setAttribute('src', url);
      if (isFinite(el.lxMediaSeconds)) m.currentTime = el.lxMediaSeconds;
    }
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
    var heard = Math.min(1, Math.max(0, volume)) || 0;
    if (heard !== m.lxVolume) {
      m.lxVolume = heard;
      m.muted = !soundAllowed || heard === 0;
    }
    m.volume = heard;
    m.lxWanted = playing && url.length > 0;
    if (m.lxWanted) {
      if (m.paused) start(m);
    } else if (!m.paused) {
      m.pause();
    }
  }

  function seek(id, seconds, seekNumber) {
    var m = media.get(id);
    var el = m ? null : waiting.get(id);
    if (el) {
      el.lxMediaSeek = seekNumber;
      if (isFinite(seconds)) el.lxMediaSeconds = Math.max(0, seconds);
      return;
    }
    if (!m) return;
    m.lxSeek = seekNumber;
    if (isFinite(seconds)) m.currentTime = Math.max(0, seconds);
  }

  function allowSound() {
    soundAllowed = true;
    media.forEach(function (m) {
      m.muted = m.lxVolume === 0;
      if (m.lxWanted && m.paused) start(m);
    });
  }

  document.addEventListener('pointerup', allowSound, true);
  window.addEventListener('keydown', allowSound, true);

  return { make: make, drop: drop, set: set, seek: seek };
})();
