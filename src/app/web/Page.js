// The page's front end, put before emscripten's loader: mounts the data folder on the
// browser's storage before the game starts and copies it back after each save and when the
// page is hidden; each animation frame steps the game and paints its picture on the canvas;
// passes keys, pointers and the phone's tilt in; plays the synthesized sound once the player
// has touched the page; pauses the game while the page is hidden.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  'use strict';
  const canvas = document.getElementById('game');
  const ctx = canvas.getContext('2d', {alpha: false});
  const FONT = '"DejaVu Sans", Verdana, sans-serif';
  // The desktop's background where the picture has no colour of its own.
  const BACKGROUND = 'rgb(20,23,31)';
  // The numbers of engine::KeyCode.
  const KEYS = {
    ArrowUp: 0, ArrowDown: 1, ArrowLeft: 2, ArrowRight: 3, KeyW: 4, KeyA: 5, KeyS: 6, KeyD: 7,
    Space: 8, ShiftLeft: 9, ShiftRight: 9, Escape: 10, Enter: 11, NumpadEnter: 11, Tab: 12,
  };
  // What the page's own checks read: frames drawn, milliseconds spent in them, whether the
  // data folder is being copied to the browser's storage.
  const stats = {frames: 0, busyMs: 0, storing: false, ready: false};
  Module.driftgame = stats;

  let hidden = document.hidden;
  let last = 0;
  let storing = false;
  let storeAgain = false;

  function storeFiles() {
    if (storing) {
      storeAgain = true;
      return;
    }
    storing = stats.storing = true;
    FS.syncfs(false, (error) => {
      storing = stats.storing = false;
      if (error) {
        console.error('The game could not be saved in the browser: ' + error);
      }
      if (storeAgain) {
        storeAgain = false;
        storeFiles();
      }
    });
  }
  Module.filesChanged = storeFiles;

  Module.preRun = [() => {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('data folder');
    FS.syncfs(true, (error) => {
      if (error) {
        console.error('The saved game could not be read from the browser: ' + error);
      }
      removeRunDependency('data folder');
    });
  }];

  // The game's screen in device pixels; the canvas holds it at the picture's resolution
  // share and the page stretches it over the screen.
  let screenWidth = 1, screenHeight = 1, drawScale = 1;
  function resize() {
    const ratio = window.devicePixelRatio || 1;
    screenWidth = Math.max(1, Math.round(canvas.clientWidth * ratio));
    screenHeight = Math.max(1, Math.round(canvas.clientHeight * ratio));
    canvas.width = Math.max(1, Math.round(screenWidth * drawScale));
    canvas.height = Math.max(1, Math.round(screenHeight * drawScale));
    canvas.style.imageRendering = drawScale < 1 ? 'pixelated' : 'auto';
    Module._web_resize(screenWidth, screenHeight);
  }

  function colour(r, g, b, a) {
    return 'rgba(' + r + ',' + g + ',' + b + ',' + a + ')';
  }

  function paintTriangles(p, i, count) {
    let style = -1;
    for (let t = 0; t < count; t++, i += 10) {
      const key = ((p[i + 6] * 256 + p[i + 7]) * 256 + p[i + 8]) * 256 + p[i + 9];
      if (key !== style) {
        if (style !== -1) ctx.fill();
        ctx.beginPath();
        ctx.fillStyle = colour(p[i + 6], p[i + 7], p[i + 8], p[i + 9] / 255);
        style = key;
      }
      ctx.moveTo(p[i], p[i + 1]);
      ctx.lineTo(p[i + 2], p[i + 3]);
      ctx.lineTo(p[i + 4], p[i + 5]);
      ctx.closePath();
    }
    if (style !== -1) ctx.fill();
    return i;
  }

  // Like the desktop: the text shrinks to its rect's width, aligned in it, turned about the
  // place it is drawn.
  function paintText(p, i) {
    const text = UTF8ToString(Module._web_text(p[i + 1]));
    const cx = p[i + 2], cy = p[i + 3], w = p[i + 4];
    const pixels = Math.min(400, Math.max(4, Math.round(p[i + 6])));
    ctx.font = 'bold ' + pixels + 'px ' + FONT;
    const width = ctx.measureText(text).width;
    const scale = w > 0 && width > w ? w / width : 1;
    const shown = width * scale;
    const x = p[i + 7] === 0 ? cx - w / 2 + shown / 2 : p[i + 7] === 2 ? cx + w / 2 - shown / 2 : cx;
    ctx.save();
    ctx.translate(x, cy);
    ctx.rotate(p[i + 12]);
    ctx.scale(scale, scale);
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillStyle = colour(p[i + 8] * 255, p[i + 9] * 255, p[i + 10] * 255, p[i + 11]);
    ctx.fillText(text, 0, 0);
    ctx.restore();
    return i + 13;
  }

  // A polygon (2), a line (3) or dots (4), drawn as the desktop draws them: lines with butt
  // ends, round joints when thick and opaque.
  function paintShape(p, i) {
    const op = p[i], count = p[i + 1];
    const size = op === 2 ? 0 : p[i + 2];
    i += op === 2 ? 2 : 3;
    const style = colour(p[i], p[i + 1], p[i + 2], p[i + 3] / 255);
    i += 4;
    ctx.beginPath();
    if (op === 4) {
      for (let k = 0; k < count; k++, i += 2) {
        ctx.moveTo(p[i] + size / 2, p[i + 1]);
        ctx.arc(p[i], p[i + 1], size / 2, 0, 2 * Math.PI);
      }
      ctx.fillStyle = style;
      ctx.fill();
      return i;
    }
    for (let k = 0; k < count; k++, i += 2) {
      if (k === 0) ctx.moveTo(p[i], p[i + 1]);
      else ctx.lineTo(p[i], p[i + 1]);
    }
    if (op === 2) {
      ctx.closePath();
      ctx.fillStyle = style;
      ctx.fill();
    } else {
      ctx.lineWidth = size;
      ctx.lineCap = 'butt';
      ctx.lineJoin = size > 4 && p[i - 2 * count - 1] === 255 ? 'round' : 'bevel';
      ctx.strokeStyle = style;
      ctx.stroke();
    }
    return i;
  }

  function paint(p) {
    if (p[4] !== drawScale) {
      drawScale = p[4];
      resize();
    }
    ctx.setTransform(drawScale, 0, 0, drawScale, 0, 0);
    ctx.fillStyle = p[3] > 0 ? colour(p[0] * 255, p[1] * 255, p[2] * 255, 1) : BACKGROUND;
    ctx.fillRect(0, 0, screenWidth, screenHeight);
    let i = 5;
    while (i < p.length) {
      i = p[i] === 0 ? paintTriangles(p, i + 2, p[i + 1]) : p[i] === 1 ? paintText(p, i) :
                                                                   paintShape(p, i);
    }
  }

  function frame(now) {
    requestAnimationFrame(frame);
    if (hidden) {
      last = 0;
      return;
    }
    const seconds = last ? Math.min((now - last) / 1000, 0.1) : 1 / 60;
    last = now;
    const start = performance.now();
    const at = Module._web_frame(seconds) >> 2;
    paint(HEAPF32.subarray(at, at + Module._web_picture_length()));
    stats.busyMs += performance.now() - start;
    stats.frames++;
  }

  // ---- sound, started by the first touch or key as browsers require
  let audio = null;
  function startSound() {
    if (audio) {
      if (audio.state === 'suspended' && !hidden) audio.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context({sampleRate: Module._web_sample_rate()});
    const node = audio.createScriptProcessor(1024, 0, 1);
    node.onaudioprocess = (event) => {
      const out = event.outputBuffer.getChannelData(0);
      const at = Module._web_mix(out.length) >> 2;
      out.set(HEAPF32.subarray(at, at + out.length));
    };
    node.connect(audio.destination);
    // Phones ask before they tell a page how they are held.
    if (typeof DeviceOrientationEvent !== 'undefined' &&
        typeof DeviceOrientationEvent.requestPermission === 'function') {
      DeviceOrientationEvent.requestPermission().catch(() => {});
    }
  }

  // ---- input
  function pointerAt(event) {
    const rect = canvas.getBoundingClientRect();
    const ratio = screenWidth / Math.max(1, rect.width);
    return [(event.clientX - rect.left) * ratio, (event.clientY - rect.top) * ratio];
  }
  function pointer(kind) {
    return (event) => {
      event.preventDefault();
      if (kind === 0) {
        startSound();
        canvas.setPointerCapture(event.pointerId);
      }
      const [x, y] = pointerAt(event);
      Module._web_pointer(kind, event.pointerId, x, y);
      // A lifted finger hovers nothing.
      if (kind === 2 && event.pointerType !== 'mouse') Module._web_pointer(4, event.pointerId, x, y);
    };
  }
  function key(down) {
    return (event) => {
      const code = KEYS[event.code];
      if (code === undefined) return;
      event.preventDefault();
      if (event.repeat) return;
      if (down) startSound();
      Module._web_key(code, down ? 1 : 0, event.shiftKey ? 1 : 0);
    };
  }
  // Right side down positive, whichever way the phone is turned.
  function tilt(event) {
    if (event.gamma === null || event.beta === null) return;
    const angle = (screen.orientation && screen.orientation.angle) || window.orientation || 0;
    const degrees = angle === 90 ? event.beta : angle === 270 || angle === -90 ? -event.beta :
                                                                                  event.gamma;
    Module._web_tilt(degrees);
  }
  function visibility() {
    const nowHidden = document.hidden;
    if (nowHidden === hidden) return;
    hidden = nowHidden;
    Module._web_pause(hidden ? 1 : 0);
    if (hidden) {
      storeFiles();
      if (audio) audio.suspend();
    } else if (audio) {
      audio.resume();
    }
  }

  Module.postRun = [() => {
    resize();
    window.addEventListener('resize', resize);
    window.addEventListener('orientationchange', resize);
    canvas.addEventListener('pointerdown', pointer(0));
    canvas.addEventListener('pointermove', pointer(1));
    canvas.addEventListener('pointerup', pointer(2));
    canvas.addEventListener('pointercancel', pointer(3));
    canvas.addEventListener('pointerleave', pointer(4));
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    window.addEventListener('keydown', key(true));
    window.addEventListener('keyup', key(false));
    window.addEventListener('deviceorientation', tilt);
    document.addEventListener('visibilitychange', visibility);
    window.addEventListener('pagehide', storeFiles);
    canvas.focus();
    stats.ready = true;
    requestAnimationFrame(frame);
  }];
})();
