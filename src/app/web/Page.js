// The page's front end, put before emscripten's loader (after PICTURE, the picture's layout
// the build writes from PictureFormat.h): mounts the data folder on the browser's storage
// before the game starts and copies it back after each save and when the page is hidden;
// each animation frame steps the game and paints its picture (WebGL2 on a graphics
// processor, else a 2D canvas); passes keys, pointers and the
// phone's tilt in; plays the synthesized sound once the player has touched the page, and
// stops it while the page is hidden; held upright on a phone, covers the game with a card
// asking to turn it and leaves the game standing still behind it; a browser that cannot run
// the game, or a fault that stops it, is said on a card of its own.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  'use strict';
  const canvas = document.getElementById('game');
  const turnCard = document.getElementById('turn');
  const stoppedCard = document.getElementById('stopped');
  const FONT = '"DejaVu Sans", Verdana, sans-serif';
  // The finest drawing resolution, in pixels a CSS pixel: phones' screens are finer than the
  // eye needs at arm's length, and every pixel costs.
  const FINEST_RATIO = 2;
  // The numbers of engine::KeyCode.
  const KEYS = {
    ArrowUp: 0, ArrowDown: 1, ArrowLeft: 2, ArrowRight: 3, KeyW: 4, KeyA: 5, KeyS: 6, KeyD: 7,
    Space: 8, ShiftLeft: 9, ShiftRight: 9, Escape: 10, Enter: 11, NumpadEnter: 11, Tab: 12,
  };
  const touchDevice = navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
  // What the page's own checks read: frames drawn, milliseconds spent in them, whether the
  // data folder is being copied to the browser's storage, how the picture is drawn.
  const stats = {frames: 0, busyMs: 0, storing: false, ready: false, drawing: '', upright: false};
  Module.driftgame = stats;

  let hidden = document.hidden;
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

  // The font as the game lays its texts out with it (wrapped into rows, shrunk to fit): a
  // glyph's advance and the distance between lines at a size, drawn without kerning as the
  // painters draw it.
  const measure = document.createElement('canvas').getContext('2d');
  measure.fontKerning = 'none';
  function fontAt(pixels) {
    measure.font = 'bold ' + pixels + 'px ' + FONT;
  }
  Module.glyphAdvance = (code, pixels) => {
    fontAt(pixels);
    return measure.measureText(String.fromCodePoint(code)).width;
  };
  Module.lineHeight = (pixels) => {
    fontAt(pixels);
    const m = measure.measureText('Hg');
    return m.fontBoundingBoxAscent + m.fontBoundingBoxDescent || pixels * 1.17;
  };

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

  // ---- the painter: WebGL2 on a graphics processor, else a 2D canvas (faster than WebGL
  // drawn in software, as browsers do where they distrust the graphics processor);
  // `?draw=canvas` or `?draw=webgl2` chooses.
  const asked = (/[?&]draw=(canvas|webgl2)/.exec(location.search) || [])[1];
  const painter = (asked !== 'canvas' && glPainter(asked === 'webgl2')) || canvasPainter();
  stats.drawing = painter.name;

  // The game's screen in pixels; the canvas holds it at the picture's resolution share and
  // the page stretches it over the screen.
  let screenWidth = 1, screenHeight = 1, share = 1;
  function resize() {
    const ratio = Math.min(window.devicePixelRatio || 1, FINEST_RATIO) * share;
    screenWidth = Math.max(1, Math.round(canvas.clientWidth * ratio));
    screenHeight = Math.max(1, Math.round(canvas.clientHeight * ratio));
    canvas.width = screenWidth;
    canvas.height = screenHeight;
    Module._web_resize(screenWidth, screenHeight);
    showTurnCard();
  }

  // Vertices of the picture's triangles, in wasm memory.
  function vertexBytes(first, count) {
    const at = Module._web_vertices();
    return HEAPU8.subarray(at + first * PICTURE.VertexBytes,
                           at + (first + count) * PICTURE.VertexBytes);
  }

  function paint(p) {
    if (p[PICTURE.ResolutionShare] !== share) {
      share = p[PICTURE.ResolutionShare];
      resize();
    }
    painter.begin([p[PICTURE.ClearRed], p[PICTURE.ClearGreen], p[PICTURE.ClearBlue]]);
    let i = PICTURE.HeaderLength;
    while (i < p.length) {
      if (p[i] === PICTURE.KindTriangles) {
        painter.triangles(p[i + PICTURE.TrianglesFirst], p[i + PICTURE.TrianglesCount]);
        i += PICTURE.TrianglesLength;
      } else {
        painter.text(p, i, UTF8ToString(Module._web_text(p[i + PICTURE.TextIndex])));
        i += PICTURE.TextLength;
      }
    }
    painter.end();
  }

  function textStyle(p, i) {
    return 'rgba(' + p[i + PICTURE.TextRed] * 255 + ',' + p[i + PICTURE.TextGreen] * 255 + ',' +
           p[i + PICTURE.TextBlue] * 255 + ',' + p[i + PICTURE.TextAlpha] + ')';
  }

  function canvasPainter() {
    const ctx = canvas.getContext('2d', {alpha: false});
    // The canvas's colour of each colour met, made once.
    const styles = new Map();
    let lastFont = '';
    function fillStyle(key, bytes, c) {
      let style = styles.get(key);
      if (style === undefined) {
        style = 'rgba(' + bytes[c] + ',' + bytes[c + 1] + ',' + bytes[c + 2] + ',' +
                bytes[c + 3] / 255 + ')';
        if (styles.size > 4096) styles.clear();  // fading colours never repeat
        styles.set(key, style);
      }
      return style;
    }
    return {
      name: 'canvas',
      begin(clear) {
        lastFont = '';  // a resize forgets the canvas's settings
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.textAlign = 'center';
        ctx.textBaseline = 'middle';
        ctx.fontKerning = 'none';  // as the game measured it
        ctx.fillStyle = 'rgb(' + clear.map((c) => Math.round(c * 255)).join(',') + ')';
        ctx.fillRect(0, 0, screenWidth, screenHeight);
      },
      // Triangles of one colour in a row fill as one path, so that no seam shows between them.
      // A fan (each triangle from the first one's corner, on from the last one's far edge: a
      // polygon, a circle, a piece of line) goes into the path as its outline, which costs the
      // canvas far fewer edges to fill than its triangles.
      triangles(first, count) {
        const bytes = vertexBytes(first, count);
        const xy = new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4);
        const stride = PICTURE.VertexBytes, floats = stride / 4, colour = PICTURE.VertexColorByte;
        let style = -1, hubX = NaN, hubY = NaN, lastX = NaN, lastY = NaN;
        for (let v = 0; v < count; v += 3) {
          const c = v * stride + colour;
          const key = ((bytes[c] * 256 + bytes[c + 1]) * 256 + bytes[c + 2]) * 256 + bytes[c + 3];
          if (key !== style) {
            if (style !== -1) ctx.fill();
            ctx.beginPath();
            ctx.fillStyle = fillStyle(key, bytes, c);
            style = key;
            hubX = NaN;
          }
          const f = v * floats;
          const ax = xy[f], ay = xy[f + 1], bx = xy[f + floats], by = xy[f + floats + 1];
          if (ax !== hubX || ay !== hubY || bx !== lastX || by !== lastY) {
            ctx.moveTo(ax, ay);  // fill() closes each outline
            ctx.lineTo(bx, by);
            hubX = ax;
            hubY = ay;
          }
          lastX = xy[f + 2 * floats];
          lastY = xy[f + 2 * floats + 1];
          ctx.lineTo(lastX, lastY);
        }
        if (style !== -1) ctx.fill();
      },
      // A row of text centred on its place, turned about it.
      text(p, i, text) {
        const font = 'bold ' + p[i + PICTURE.TextPixels] + 'px ' + FONT;
        if (font !== lastFont) ctx.font = lastFont = font;  // setting a font costs
        const turn = p[i + PICTURE.TextRotation], cos = Math.cos(turn), sin = Math.sin(turn);
        ctx.setTransform(cos, sin, -sin, cos, p[i + PICTURE.TextCenterX], p[i + PICTURE.TextCenterY]);
        ctx.fillStyle = textStyle(p, i);
        ctx.fillText(text, 0, 0);
        ctx.setTransform(1, 0, 0, 1, 0, 0);
      },
      end() {},
      read(x, y, w, h) {
        return ctx.getImageData(x, y, w, h).data;
      },
    };
  }

  // The glyphs of the game's font, drawn once at start-up (and any character met later) into
  // one texture, white on clear; no glyph starts at its left edge (u 0 is a flat colour).
  function glyphAtlas(gl) {
    const SIZE = 2048, PIXELS = 80, PAD = 6, CELL = Math.ceil(PIXELS * 1.35) + 2 * PAD;
    const atlas = document.createElement('canvas');
    atlas.width = atlas.height = SIZE;
    const ctx = atlas.getContext('2d');
    ctx.font = 'bold ' + PIXELS + 'px ' + FONT;
    ctx.textBaseline = 'middle';
    ctx.fillStyle = '#fff';
    const glyphs = new Map();
    let x = PAD, y = 0, changed = true;
    function add(ch) {
      const advance = ctx.measureText(ch).width;
      const cellWidth = Math.ceil(advance) + 2 * PAD;
      if (x + cellWidth > SIZE) {
        x = PAD;  // never at u 0, which means a flat colour
        y += CELL;
      }
      if (y + CELL > SIZE) return glyphs.get('?');  // full: never in practice
      ctx.fillText(ch, x + PAD, y + CELL / 2);
      const glyph = {advance, u0: x / SIZE, v0: y / SIZE, u1: (x + cellWidth) / SIZE,
                     v1: (y + CELL) / SIZE, width: cellWidth};
      glyphs.set(ch, glyph);
      x += cellWidth;
      changed = true;
      return glyph;
    }
    for (let c = 32; c < 127; c++) add(String.fromCharCode(c));
    const texture = gl.createTexture();
    return {
      PIXELS, PAD, CELL,
      glyph: (ch) => glyphs.get(ch) || add(ch),
      bind() {
        gl.bindTexture(gl.TEXTURE_2D, texture);
        if (!changed) return;
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, atlas);
        gl.generateMipmap(gl.TEXTURE_2D);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR_MIPMAP_LINEAR);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
        gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
        changed = false;
      },
    };
  }

  // The whole picture as one vertex buffer (the game's triangles with the texts' glyphs in
  // their places) drawn with one call.
  function glPainter(evenInSoftware) {
    // A context of a throw-away canvas first: a canvas keeps the first kind it is asked for.
    const probe = document.createElement('canvas').getContext('webgl2');
    if (!probe) return null;
    const info = probe.getExtension('WEBGL_debug_renderer_info');
    const renderer = info ? probe.getParameter(info.UNMASKED_RENDERER_WEBGL) : '';
    const lose = probe.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    if (!evenInSoftware && /SwiftShader|llvmpipe|Software/i.test(renderer)) return null;
    const gl = canvas.getContext('webgl2', {alpha: false, antialias: false, depth: false,
                                            stencil: false, preserveDrawingBuffer: false});
    if (!gl) return null;
    const program = gl.createProgram();
    // (No destructuring in these loops: the build's script minifier does not know it there.)
    for (const stage of [[gl.VERTEX_SHADER, `#version 300 es
        uniform vec2 screen;
        in vec2 at; in vec4 colour; in vec2 uv;
        out vec4 vColour; out vec2 vUv;
        void main() {
          vColour = colour; vUv = uv;
          gl_Position = vec4(at.x / screen.x * 2.0 - 1.0, 1.0 - at.y / screen.y * 2.0, 0, 1);
        }`], [gl.FRAGMENT_SHADER, `#version 300 es
        precision mediump float;
        uniform sampler2D glyphs;
        in vec4 vColour; in vec2 vUv;
        out vec4 colour;
        void main() {
          // Flat triangles (u 0) sample nothing: reading the texture costs where a phone's
          // GPU is slow or the browser draws in software.
          vec2 dx = dFdx(vUv), dy = dFdy(vUv);
          colour = vUv.x <= 0.0 ? vColour : vColour * textureGrad(glyphs, vUv, dx, dy);
        }`]]) {
      const shader = gl.createShader(stage[0]);
      gl.shaderSource(shader, stage[1]);
      gl.compileShader(shader);
      gl.attachShader(program, shader);
    }
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return null;
    gl.useProgram(program);
    const screenAt = gl.getUniformLocation(program, 'screen');
    const buffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
    const stride = PICTURE.VertexBytes;
    for (const attribute of [['at', 2, gl.FLOAT, false, 0],
                             ['colour', 4, gl.UNSIGNED_BYTE, true, PICTURE.VertexColorByte],
                             ['uv', 2, gl.UNSIGNED_SHORT, true, PICTURE.VertexTextureByte]]) {
      const location = gl.getAttribLocation(program, attribute[0]);
      gl.enableVertexAttribArray(location);
      gl.vertexAttribPointer(location, attribute[1], attribute[2], attribute[3], stride,
                             attribute[4]);
    }
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
    const atlas = glyphAtlas(gl);

    let bytes = new Uint8Array(1 << 20), used = 0;
    let floats = new Float32Array(bytes.buffer), shorts = new Uint16Array(bytes.buffer);
    function room(more) {
      if (used + more <= bytes.length) return;
      const grown = new Uint8Array(Math.max(bytes.length * 2, used + more));
      grown.set(bytes.subarray(0, used));
      bytes = grown;
      floats = new Float32Array(bytes.buffer);
      shorts = new Uint16Array(bytes.buffer);
    }
    function corner(x, y, r, g, b, a, u, v) {
      const f = used / 4, s = used / 2, c = used + PICTURE.VertexColorByte;
      floats[f] = x;
      floats[f + 1] = y;
      bytes[c] = r;
      bytes[c + 1] = g;
      bytes[c + 2] = b;
      bytes[c + 3] = a;
      shorts[s + PICTURE.VertexTextureByte / 2] = u * 65535;
      shorts[s + PICTURE.VertexTextureByte / 2 + 1] = v * 65535;
      used += stride;
    }
    return {
      name: 'webgl2',
      begin(clear) {
        used = 0;
        gl.viewport(0, 0, canvas.width, canvas.height);
        gl.clearColor(clear[0], clear[1], clear[2], 1);
        gl.clear(gl.COLOR_BUFFER_BIT);
      },
      triangles(first, count) {
        const from = vertexBytes(first, count);
        room(from.length);
        bytes.set(from, used);
        used += from.length;
      },
      // A row of text centred on its place and turned about it, as a quad a glyph. (Each
      // frame's text makes no arrays: the garbage would stall a phone's frames.)
      text(p, i, text) {
        let natural = 0, count = 0;
        for (const ch of text) {
          natural += atlas.glyph(ch).advance;
          count++;
        }
        const scale = p[i + PICTURE.TextPixels] / atlas.PIXELS;
        const cx = p[i + PICTURE.TextCenterX], cy = p[i + PICTURE.TextCenterY];
        const turn = p[i + PICTURE.TextRotation], cos = Math.cos(turn), sin = Math.sin(turn);
        const r = p[i + PICTURE.TextRed] * 255, g = p[i + PICTURE.TextGreen] * 255;
        const b = p[i + PICTURE.TextBlue] * 255, a = p[i + PICTURE.TextAlpha] * 255;
        room(count * 6 * stride);
        const top = -atlas.CELL / 2 * scale, bottom = -top;
        // A corner of the glyph's quad, turned about the text's place.
        const at = (x, y, u, v) => corner(cx + x * cos - y * sin, cy + x * sin + y * cos,
                                          r, g, b, a, u, v);
        let x = -natural * scale / 2;
        for (const ch of text) {
          const glyph = atlas.glyph(ch);
          const left = x - atlas.PAD * scale, right = left + glyph.width * scale;
          at(left, top, glyph.u0, glyph.v0);
          at(right, top, glyph.u1, glyph.v0);
          at(right, bottom, glyph.u1, glyph.v1);
          at(left, top, glyph.u0, glyph.v0);
          at(right, bottom, glyph.u1, glyph.v1);
          at(left, bottom, glyph.u0, glyph.v1);
          x += glyph.advance * scale;
        }
      },
      end() {
        atlas.bind();
        gl.uniform2f(screenAt, canvas.width, canvas.height);
        gl.bufferData(gl.ARRAY_BUFFER, bytes.subarray(0, used), gl.STREAM_DRAW);
        gl.drawArrays(gl.TRIANGLES, 0, used / stride);
      },
      // Rows from the top, as the 2D canvas gives them.
      read(x, y, w, h) {
        const pixels = new Uint8Array(w * h * 4);
        gl.readPixels(x, canvas.height - y - h, w, h, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
        const rows = new Uint8Array(pixels.length);
        for (let row = 0; row < h; row++) {
          rows.set(pixels.subarray((h - 1 - row) * w * 4, (h - row) * w * 4), row * w * 4);
        }
        return rows;
      },
    };
  }

  // The page's checks read painted pixels right after a frame is painted: `read` resolves
  // with {width, height, data} of the canvas (RGBA rows from the top).
  let reads = [];
  stats.readPixels = () => new Promise((resolve) => reads.push(resolve));

  // ---- the phone held upright: the game stands still behind the card
  function upright() {
    return touchDevice && window.innerHeight > window.innerWidth;
  }
  function showTurnCard() {
    stats.upright = upright();
    turnCard.hidden = !stats.upright;
    if (stats.upright && audio) audio.suspend();
    else if (!hidden && audio) audio.resume();
  }

  // The wasm would not compile (a browser too old for it) or stopped on a fault.
  let stopped = false;
  Module.onAbort = () => {
    stopped = true;
    const says = stats.ready ?
        ['THE GAME HAS STOPPED', 'RELOAD THE PAGE TO PLAY ON'] :
        ['THE GAME CANNOT START IN THIS BROWSER', 'UPDATE THE BROWSER, THEN OPEN THE GAME AGAIN'];
    stoppedCard.firstElementChild.textContent = says[0];
    stoppedCard.lastElementChild.textContent = says[1];
    stoppedCard.hidden = false;
    if (audio) audio.suspend();
  };

  function frame(now) {
    if (stopped) return;
    requestAnimationFrame(frame);
    if (hidden || stats.upright) {
      Module._web_frames_stopped();
      return;
    }
    const start = performance.now();
    const at = Module._web_frame(now / 1000) >> 2;
    const picture = HEAPF32.subarray(at, at + Module._web_picture_length());
    paint(picture);
    if (picture[PICTURE.Rumble] > 0 && navigator.vibrate) {
      navigator.vibrate(Math.round(40 + 160 * picture[PICTURE.Rumble]));
    }
    feedSound();
    stats.busyMs += performance.now() - start;
    stats.frames++;
    if (reads.length) {
      const data = painter.read(0, 0, canvas.width, canvas.height);
      for (const resolve of reads) resolve({width: canvas.width, height: canvas.height, data});
      reads = [];
    }
  }

  // ---- sound, started by the first touch or key as browsers require: the game mixes a
  // little ahead of the sound card each frame and posts it to a worklet that plays it.
  const LEAD_SECONDS = 0.08;
  const WORKLET = `
    registerProcessor('driftgame-sound', class extends AudioWorkletProcessor {
      constructor() {
        super();
        this.chunks = [];
        this.at = 0;
        this.port.onmessage = (event) => this.chunks.push(event.data);
      }
      process(inputs, outputs) {
        const out = outputs[0][0];
        let i = 0;
        while (i < out.length && this.chunks.length) {
          const chunk = this.chunks[0];
          const n = Math.min(out.length - i, chunk.length - this.at);
          out.set(chunk.subarray(this.at, this.at + n), i);
          i += n;
          this.at += n;
          if (this.at === chunk.length) {
            this.chunks.shift();
            this.at = 0;
          }
        }
        out.fill(0, i);
        return true;
      }
    });`;
  let audio = null, soundNode = null, mixedUntil = 0;
  function startSound() {
    if (audio) {
      if (audio.state === 'suspended' && !hidden && !stats.upright) audio.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context({sampleRate: Module._web_sample_rate()});
    if (!audio.audioWorklet) return;  // not a secure page: no sound
    const source = URL.createObjectURL(new Blob([WORKLET], {type: 'text/javascript'}));
    audio.audioWorklet.addModule(source).then(() => {
      soundNode = new AudioWorkletNode(audio, 'driftgame-sound',
                                       {numberOfInputs: 0, outputChannelCount: [1]});
      soundNode.connect(audio.destination);
    }).catch((error) => console.error('The game plays silent: ' + error));
  }
  function feedSound() {
    if (!soundNode || audio.state !== 'running') return;
    const rate = audio.sampleRate;
    const now = Math.round(audio.currentTime * rate);
    mixedUntil = Math.max(mixedUntil, now);
    const frames = Math.min(now + Math.round(LEAD_SECONDS * rate) - mixedUntil, rate);
    if (frames <= 0) return;
    const at = Module._web_mix(frames) >> 2;
    const chunk = HEAPF32.slice(at, at + frames);
    soundNode.port.postMessage(chunk, [chunk.buffer]);
    mixedUntil += frames;
  }

  // A phone's first tap asks for the whole screen, held sideways, where the browser allows it.
  let askedForScreen = false;
  function askForScreen() {
    if (askedForScreen || !touchDevice) return;
    askedForScreen = true;
    const root = document.documentElement;
    if (!root.requestFullscreen) return;
    root.requestFullscreen({navigationUI: 'hide'})
        .then(() => screen.orientation && screen.orientation.lock &&
                    screen.orientation.lock('landscape'))
        .catch(() => {});
  }
  function firstTouch() {
    startSound();
    askForScreen();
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
        firstTouch();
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
      if (down) firstTouch();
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
    } else if (audio && !stats.upright) {
      audio.resume();
    }
  }

  // ---- installed: the service worker keeps the game for offline starts, and the browser is
  // asked to keep the player's data folder.
  function install() {
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('sw.js').catch(
          (error) => console.error('The game will not start offline: ' + error));
    }
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(() => {});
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
    turnCard.addEventListener('pointerdown', firstTouch);
    window.addEventListener('keydown', key(true));
    window.addEventListener('keyup', key(false));
    window.addEventListener('deviceorientation', tilt);
    document.addEventListener('visibilitychange', visibility);
    window.addEventListener('pagehide', storeFiles);
    install();
    canvas.focus();
    stats.ready = true;
    requestAnimationFrame(frame);
  }];
})();
