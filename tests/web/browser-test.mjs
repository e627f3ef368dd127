// The browser build in the system's chromium (headless, through playwright-core; no browser
// is downloaded), on the test build of the page (the page players get, with the test's hooks):
// - a desktop window: the page paints the start-up scene (read from the canvas), a tap reaches
//   a main-menu button, the keys alone go from the main menu to the garage and back (Tab, the
//   arrows, Enter, Escape), a long message wraps into the desktop's rows at two window sizes
//   (each screenshot's rows of text matched against the rows the game laid out), arrow keys
//   drive the car in "GamePlay", the tilt steers, a value the game stores survives a reload
//   and a browser restart with the same profile;
// - a touch phone (ratio 3) at 844x390, 667x375 and 390x844: every live control of the menus
//   and the HUD is a finger wide, held upright a card covers the game and its time stands
//   still, the gas pedal alone drives, a phone held at 30 degrees at the start drives
//   straight, and with the service worker the game starts offline to the main menu; a new
//   build served replaces the old one and its cache at the next starts, offline too; a wasm
//   the browser cannot compile, or a game stopped by a fault, is said on a card;
// - the frame rate and our work a frame of "GamePlay" in police mode while driving, at
//   844x390 and ratio 3, under CPU slowdowns of 1x, 4x and 6x: WebGL2 beside the canvas in a
//   browser that composes in software, and WebGL2 in one that composes on a (software) GPU;
// - the page players get: no test hook in it, and its wasm and script gzipped.
// `node browser-test.mjs PAGE_FOLDER TEST_PAGE_FOLDER WORK_FOLDER`.
import {chromium} from 'playwright-core';
import {createHash} from 'node:crypto';
import {appendFileSync, cpSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {gzipSync} from 'node:zlib';
import {serve} from './serve.mjs';

const [pageFolder, testPageFolder, workFolder] = process.argv.slice(2).map((p) => resolve(p));
const profile = join(workFolder, 'browser-profile');
const seconds = Number(process.env.DRIFTGAME_FPS_SECONDS || 3);
const executablePath = process.env.DRIFTGAME_CHROMIUM || '/usr/bin/chromium';
// Chromium refuses to start sandboxed as root: only there does it go without its sandbox.
const asRoot = process.getuid && process.getuid() === 0;
const args = [...(asRoot ? ['--no-sandbox'] : []), '--autoplay-policy=no-user-gesture-required'];
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

const server = await serve(testPageFolder);
const url = `http://127.0.0.1:${server.address().port}/`;
// Chromium here draws WebGL in software, where the page would choose its canvas: ask for WebGL2.
const webgl = url + '?draw=webgl2';

function watch(page) {
  page.on('pageerror', (error) => check(false, `no error in the page: ${error.message}`));
  return page;
}

async function open(viewport) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args, viewport, hasTouch: true,
  });
  const page = watch(context.pages()[0] || (await context.newPage()));
  await load(page);
  return {context, page};
}

async function load(page, address = webgl) {
  await page.goto(address);
  await page.waitForFunction(() => window.Module && Module.driftgame && Module.driftgame.ready);
}

const scene = (page) => page.evaluate(() => UTF8ToString(Module._web_scene()));
const rect = (page, path) =>
  page.evaluate((path) => {
    const bytes = lengthBytesUTF8(path) + 1;
    const text = Module._malloc(bytes);
    stringToUTF8(path, text, bytes);
    const at = Module._web_widget_rect(text);
    Module._free(text);
    return at ? Array.from(HEAPF32.subarray(at >> 2, (at >> 2) + 4)) : null;
  }, path);
const prefInt = (page, key) =>
  page.evaluate((key) => {
    const bytes = lengthBytesUTF8(key) + 1;
    const text = Module._malloc(bytes);
    stringToUTF8(key, text, bytes);
    const value = Module._web_pref_int(text, -1);
    Module._free(text);
    return value;
  }, key);
const setPrefs = (page, prefs) =>
  page.evaluate((prefs) => {
    for (const [key, value] of prefs) {
      Module.ccall('web_set_pref_int', null, ['string', 'number'], [key, value]);
    }
  }, prefs);
const loadScene = (page, name) =>
  page.evaluate((name) => Module.ccall('web_load_scene', null, ['string'], [name]), name);
const focused = (page) => page.evaluate(() => UTF8ToString(Module._web_focused()));
const speed = (page) => page.evaluate(() => Module._web_player_speed());
// Canvas pixels a CSS pixel.
const canvasRatio = (page) =>
  page.evaluate(() => document.getElementById('game').width /
                      document.getElementById('game').clientWidth);

// The middle of a widget, in CSS pixels of the page.
async function centerOf(page, path) {
  const r = await rect(page, path);
  if (!r) return null;
  const ratio = await canvasRatio(page);
  return [(r[0] + r[2] / 2) / ratio, (r[1] + r[3] / 2) / ratio];
}

async function tap(page, path) {
  const at = await centerOf(page, path);
  if (!at) return false;
  await page.touchscreen.tap(at[0], at[1]);
  return true;
}

async function waitFor(page, what, test, timeout = 15000) {
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    if (await test()) {
      check(true, what);
      return true;
    }
    await page.waitForTimeout(100);
  }
  check(false, what);
  return false;
}

// ---------------------------------------------------------------- a desktop window
rmSync(profile, {recursive: true, force: true});
let {context, page} = await open({width: 1280, height: 720});

// The start-up scene: its dark background, the title drawn in light over it, as painted.
await page.waitForFunction(() => Module.driftgame.frames > 30);
check((await scene(page)) === 'Startup', 'the page opens on the start-up scene');
check((await page.evaluate(() => Module.driftgame.drawing)) === 'webgl2',
      'the page draws with WebGL2 when asked');
await page.waitForTimeout(1500);
const painted = await page.evaluate(async () => {
  const {width, height, data} = await Module.driftgame.readPixels();
  let light = 0;
  for (let y = Math.floor(height * 0.3); y < height * 0.7; y += 2) {
    for (let x = 0; x < width; x += 2) {
      const i = (y * width + x) * 4;
      if (data[i] > 180 && data[i + 1] > 180 && data[i + 2] > 180) light++;
    }
  }
  const corner = Array.from(data.subarray((5 * width + 5) * 4, (5 * width + 5) * 4 + 3));
  return {light, corner};
});
const corner = painted.corner;
check(Math.abs(corner[0] - 5) <= 3 && Math.abs(corner[1] - 5) <= 3 && Math.abs(corner[2] - 13) <= 3,
      `the start-up background is drawn (corner pixel ${corner})`);
check(painted.light > 200, `the start-up texts are drawn (${painted.light} light pixels sampled)`);

// The main menu: a tap on its settings button opens the settings, a tap on a steering button
// chooses it (and stores the choice), the save button closes them.
async function chooseSteering(page, button, stored) {
  await waitFor(page, 'the main menu opens after the start-up scene',
                async () => (await scene(page)) === 'MainMenu');
  await waitFor(page, 'the main menu buttons are shown',
                async () => (await rect(page, 'Canvas/MainMenuPanel/Buttons/btnSettings')) !== null);
  await page.waitForTimeout(500);
  check(await tap(page, 'Canvas/MainMenuPanel/Buttons/btnSettings'), 'the settings button is there');
  await waitFor(page, 'a tap on the settings button opens the settings',
                async () => (await rect(page, 'Canvas/SettingsPopup')) !== null);
  await page.waitForTimeout(300);
  await setPrefs(page, [['lastSelectedType', -1]]);
  check(await tap(page, `Canvas/SettingsPopup/Steering/${button}`), `the ${button} button is there`);
  await waitFor(page, `a tap on ${button} stores it`,
                async () => (await prefInt(page, 'lastSelectedType')) === stored);
  check(await tap(page, 'Canvas/SettingsPopup/btnSave'), 'the settings save button is there');
  await waitFor(page, 'the choice is written and copied to the browser storage',
                () => page.evaluate(() => !Module._web_unsaved() && !Module.driftgame.storing));
}
await chooseSteering(page, 'btnGyro', 2);

// Saves survive a reload, and a browser restart with the same profile.
await load(page);
check((await prefInt(page, 'lastSelectedType')) === 2, 'the stored steering survives a reload');
await context.close();
({context, page} = await open({width: 1280, height: 720}));
check((await prefInt(page, 'lastSelectedType')) === 2,
      'the stored steering survives a browser restart');

// The keys alone: Tab reaches the main menu's play button, the arrows move the focus down and
// up, Enter on play opens the garage, where Tab focuses its controls and Escape goes back to
// the main menu through the loading screen.
async function tapKey(page, key) {
  await page.keyboard.press(key);
  await page.waitForTimeout(60);
}
async function tabTo(page, path) {
  for (let tab = 0; tab < 40 && (await focused(page)) !== path; tab++) await tapKey(page, 'Tab');
  return (await focused(page)) === path;
}
{
  const play = 'Canvas/MainMenuPanel/Buttons/btnPlay';
  const middleY = async (path) => {
    const r = await rect(page, path);
    return r ? r[1] + r[3] / 2 : NaN;
  };
  await waitFor(page, 'the main menu opens for the keys', async () => (await scene(page)) === 'MainMenu');
  check(await tabTo(page, play), 'Tab reaches the main menu\'s play button');
  await tapKey(page, 'ArrowDown');
  const below = await focused(page);
  await tapKey(page, 'ArrowUp');
  const above = await focused(page);
  check(below !== '' && below !== play && (await middleY(below)) > (await middleY(play)) &&
            above !== '' && (await middleY(above)) < (await middleY(below)),
        `ArrowDown moves the focus below the play button, ArrowUp back up (${below}, ${above})`);
  check(await tabTo(page, play), 'Tab comes back round to the play button');
  await tapKey(page, 'Enter');
  await waitFor(page, 'Enter on the play button opens the garage',
                async () => (await scene(page)) === 'CarSelection', 2000);
  await tapKey(page, 'Tab');
  check((await focused(page)).startsWith('Canvas/'), `Tab focuses a control of the garage (${await focused(page)})`);
  await tapKey(page, 'Escape');
  await waitFor(page, 'Escape leaves the garage for the loading screen',
                async () => (await scene(page)) === 'FakeLoading', 2000);
  await waitFor(page, 'the loading screen goes on to the main menu',
                async () => (await scene(page)) === 'MainMenu', 10000);
}

// A long message in the main menu's popup, painted at two window sizes: each screenshot's rows
// of light pixels inside the text's rect are the rows the game laid the text out in, and the
// rows are the desktop's (tests/app/desktop: the same message, in the same rows).
{
  const message = 'YOU CAR IS READY FOR DRIVE AND UNLOCKED SUCCESSFULY';
  const desktopRows = ['YOU CAR IS READY FOR DRIVE AND', 'UNLOCKED SUCCESSFULY'];
  const label = 'Canvas/InfoPopup/popupPnl/inftoText';
  await page.evaluate((message) => Module.ccall('web_show_info', null, ['string'], [message]), message);
  const shots = [];
  for (const size of [{width: 1280, height: 720}, {width: 854, height: 480}]) {
    await page.setViewportSize(size);
    await page.waitForTimeout(400);
    const r = await rect(page, label);
    await page.screenshot({path: join(workFolder, `long-message-${size.width}x${size.height}.png`)});
    shots.push(await page.evaluate(async ([label, r]) => {
      const {width, data} = await Module.driftgame.readPixels();
      const laidOut = UTF8ToString(Module.ccall('web_text_rows', 'number', ['string'], [label]))
          .split('\n').filter((l) => l).map((l) => l.split('\t'))
          .map(([text, , y, , h]) => ({text, top: Number(y), bottom: Number(y) + Number(h)}));
      // Rows of light pixels (white text on the dark popup) in the text's rect.
      const painted = [];
      let inRow = false;
      for (let y = Math.floor(r[1]); y < r[1] + r[3]; y++) {
        let ink = false;
        for (let x = Math.floor(r[0]); x < r[0] + r[2] && !ink; x++) {
          const i = (y * width + x) * 4;
          ink = data[i] > 160 && data[i + 1] > 160 && data[i + 2] > 160;
        }
        if (ink && !inRow) painted.push({top: y, bottom: y});
        if (ink) painted[painted.length - 1].bottom = y;
        inRow = ink;
      }
      return {laidOut, painted};
    }, [label, r]));
  }
  for (const [k, {laidOut, painted}] of shots.entries()) {
    const what = k === 0 ? '1280x720' : '854x480';
    const texts = laidOut.map((row) => row.text);
    check(JSON.stringify(texts) === JSON.stringify(desktopRows),
          `at ${what} the long message wraps into the desktop's rows (${JSON.stringify(texts)})`);
    const inside = painted.length === laidOut.length && painted.every(
        (band, i) => band.top >= laidOut[i].top - 1 && band.bottom <= laidOut[i].bottom + 1);
    check(inside, `at ${what} the painted rows of text are the laid-out rows (` +
                  `${painted.map((b) => b.top + '-' + b.bottom).join(', ')} in ` +
                  `${laidOut.map((row) => row.top.toFixed(0) + '-' + row.bottom.toFixed(0)).join(', ')})`);
  }
  await page.setViewportSize({width: 1280, height: 720});
  await page.waitForTimeout(300);
}

// Play from the objective panel's skip to the end of the count-in, with no full-screen ad
// over the game (the level's start may bring an interstitial).
async function startPlay(page, prefs, what) {
  await setPrefs(page, prefs);
  await loadScene(page, 'GamePlay');
  await waitFor(page, `the gameplay scene opens (${what})`, async () => (await scene(page)) === 'GamePlay');
  await page.waitForTimeout(500);
  await tap(page, 'Canvas/Objective_Panel/Skip_button');
  await page.waitForTimeout(4000);  // the count-in
  await waitFor(page, `no full-screen ad covers the game (${what})`,
                () => page.evaluate(() => !Module._web_ad_covers()), 30000);
}

// "GamePlay" in level mode with the tilt steering chosen in this run: the arrow keys drive
// the car; the phone's tilt steers from where it was held at the start.
const tiltTo = (page, degrees) => page.evaluate((degrees) => window.dispatchEvent(
    Object.assign(new Event('deviceorientation'), {alpha: 0, beta: degrees, gamma: degrees})), degrees);
// A phone tells its tilt many times a second; the game counts a tilt gone quiet as lost.
const holdTilt = (page, degrees) => setInterval(() => tiltTo(page, degrees).catch(() => {}), 100);
await chooseSteering(page, 'btnGyro', 2);
let holding = holdTilt(page, 0);
await startPlay(page, [['MD', 1], ['LEVEL_NUMBER', 0], ['CAR_NAME', 0]], 'level mode');
const still = await speed(page);
await page.keyboard.down('ArrowUp');
await page.waitForTimeout(2000);
await page.keyboard.down('ArrowLeft');
await page.waitForTimeout(500);
const driving = await speed(page);
await page.keyboard.up('ArrowLeft');
check(driving > still + 3, `ArrowUp drives the car (${still.toFixed(1)} -> ${driving.toFixed(1)} m/s)`);
clearInterval(holding);
await tiltTo(page, 20);
await page.waitForTimeout(300);
const steer = await page.evaluate(() => Module._web_tilt_steer());
check(steer > 0.3, `tilting the phone right steers right (steer ${steer.toFixed(2)})`);
await page.keyboard.up('ArrowUp');
await context.close();

// ---------------------------------------------------------------- a touch phone
const phone = {width: 844, height: 390};
const small = {width: 667, height: 375};
const upright = {width: 390, height: 844};
const browser = await chromium.launch({executablePath, headless: true, args});
context = await browser.newContext({viewport: phone, isMobile: true, hasTouch: true,
                                    deviceScaleFactor: 3});
page = watch(await context.newPage());
const cdp = await context.newCDPSession(page);
await load(page);
await waitFor(page, 'the phone opens the main menu', async () => (await scene(page)) === 'MainMenu');
await page.waitForTimeout(800);

// Every live control a finger uses, in CSS pixels, at both sideways sizes.
async function fingerWide(page, what) {
  for (const size of [phone, small]) {
    await page.setViewportSize(size);
    await page.waitForTimeout(300);
    const ratio = await canvasRatio(page);
    const controls = await page.evaluate(() => UTF8ToString(Module._web_controls()));
    const lines = controls.split('\n').filter((l) => l);
    const smaller = lines.map((l) => l.split('\t')).filter(([, , , w, h]) => w / ratio < 48 || h / ratio < 48)
                        .map(([path, , , w, h]) => `${path} ${(w / ratio).toFixed(0)}x${(h / ratio).toFixed(0)}`);
    check(lines.length > 0 && smaller.length === 0,
          `every control of ${what} (${lines.length}) is at least 48x48 CSS px at ` +
          `${size.width}x${size.height}${smaller.length ? ': smaller ' + smaller.join(', ') : ''}`);
  }
  await page.setViewportSize(phone);
  await page.waitForTimeout(200);
}
await fingerWide(page, 'the main menu');
await tap(page, 'Canvas/MainMenuPanel/Buttons/btnSettings');
await waitFor(page, 'the settings open on the phone', async () => (await rect(page, 'Canvas/SettingsPopup')) !== null);
await page.waitForTimeout(500);
await fingerWide(page, 'the settings');
for (const [name, what] of [['CarSelection', 'the garage'], ['LevelSelection', 'the level selection']]) {
  await loadScene(page, name);
  await waitFor(page, `${what} opens`, async () => (await scene(page)) === name);
  await page.waitForTimeout(800);
  await fingerWide(page, what);
}

// Buttons mode (a fresh phone's steering): no input, no movement; the gas pedal alone drives.
await startPlay(page, [['MD', 0]], 'free mode on the phone');
await fingerWide(page, 'the gameplay HUD');
const rest = await speed(page);
await page.waitForTimeout(1000);
const stillAfter = await speed(page);
check(rest < 0.2 && stillAfter < 0.2, `no input, no movement (${stillAfter.toFixed(2)} m/s)`);
const gas = await centerOf(page, 'Canvas/GameControls/btnGas');
await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: gas[0], y: gas[1]}]});
await page.waitForTimeout(2000);
const onGas = await speed(page);
await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
check(onGas > 3, `holding the gas pedal alone drives the car (${onGas.toFixed(1)} m/s)`);

// Upright, the card covers the game and the game's time stands still; sideways, play goes on.
await page.setViewportSize(upright);
await page.waitForTimeout(300);
const covered = await page.evaluate(() => {
  const card = document.getElementById('turn');
  const points = [[0.5, 0.5], [0.05, 0.05], [0.95, 0.95], [0.05, 0.95], [0.95, 0.05]];
  return !card.hidden && points.every(([x, y]) => card.contains(
      document.elementFromPoint(x * innerWidth, y * innerHeight)));
});
check(covered, 'held upright, the turn-the-phone card covers the screen');
const t0 = await page.evaluate(() => Module._web_game_time());
await page.waitForTimeout(1000);
const t1 = await page.evaluate(() => Module._web_game_time());
check(t1 === t0, `behind the card the game's time stands still (${t0.toFixed(2)} -> ${t1.toFixed(2)} s)`);
await page.setViewportSize(phone);
await page.waitForTimeout(1000);
const t2 = await page.evaluate(() => Module._web_game_time());
const gone = await page.evaluate(() => document.getElementById('turn').hidden);
check(gone && t2 > t1 + 0.5, `turned sideways the card goes and play goes on (${t2.toFixed(2)} s)`);

// Tilt mode: the phone held at 30 degrees from the start drives straight; further right steers.
await loadScene(page, 'MainMenu');
await page.waitForTimeout(1500);
await chooseSteering(page, 'btnGyro', 2);
holding = holdTilt(page, 30);
await startPlay(page, [['MD', 0]], 'tilt mode on the phone');
await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: gas[0], y: gas[1]}]});
await page.waitForTimeout(2000);
const level = await page.evaluate(() => [Module._web_tilt_steer(), Module._web_player_speed()]);
check(Math.abs(level[0]) < 0.05 && level[1] > 3,
      `a phone held at 30 degrees at the start drives straight (steer ${level[0].toFixed(2)}, ` +
      `${level[1].toFixed(1)} m/s)`);
clearInterval(holding);
await tiltTo(page, 50);
await page.waitForTimeout(200);
const turned = await page.evaluate(() => Module._web_tilt_steer());
check(turned > 0.3, `tilted 20 degrees further the car steers right (steer ${turned.toFixed(2)})`);
await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});

// Installed: with the service worker the game starts with no network.
const controlled = await page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  for (let i = 0; i < 50 && !navigator.serviceWorker.controller; i++) {
    await new Promise((r) => setTimeout(r, 100));
  }
  return !!navigator.serviceWorker.controller;
});
check(controlled, 'the service worker keeps the page');
await context.setOffline(true);
await load(page, url);
check((await page.evaluate(() => Module.driftgame.drawing)) === 'canvas',
      'on a browser that draws WebGL in software the page paints on its canvas');
await waitFor(page, 'with the network cut, a reload starts the game to the main menu',
              async () => (await scene(page)) === 'MainMenu');
await context.setOffline(false);

// A new build served: the next start finds it and its worker takes over, the old build's cache
// goes, and the reload after it starts the new build with no network.
function nextBuild(from, to) {
  // The same game under a changed page and script, so its worker names another cache.
  rmSync(to, {recursive: true, force: true});
  cpSync(from, to, {recursive: true});
  appendFileSync(join(to, 'driftgame.js'), "\nModule.driftgame.build = 'next';\n");
  const html = readFileSync(join(from, 'index.html'), 'utf8')
                   .replace('<head>', '<head>\n<meta name="driftgame-build" content="next">');
  writeFileSync(join(to, 'index.html'), html);
  const hash = createHash('sha256').update(html).digest('hex').slice(0, 16);
  writeFileSync(join(to, 'sw.js'), readFileSync(join(from, 'sw.js'), 'utf8')
                                       .replace(/driftgame-[0-9a-f]{16}/, `driftgame-${hash}`));
  return `driftgame-${hash}`;
}
const cacheNames = (page) => page.evaluate(() => caches.keys());
// Which build the page and its script are of: 'old', 'next', or 'mixed'.
const build = (page) => page.evaluate(() => {
  const html = !!document.querySelector('meta[name="driftgame-build"]');
  const script = Module.driftgame.build === 'next';
  return html && script ? 'next' : html || script ? 'mixed' : 'old';
});
const oldCache = (await cacheNames(page)).join(', ');
server.folder = join(workFolder, 'page-test-next');
const nextCache = nextBuild(testPageFolder, server.folder);
await load(page, url);
check((await build(page)) === 'old', 'a start after a new build is served runs the build it has, whole');
await waitFor(page, 'the new build\'s worker takes over and the old build\'s cache goes',
              async () => (await cacheNames(page)).join(', ') === nextCache);
await context.setOffline(true);
await load(page, url);
check((await build(page)) === 'next',
      `with the network cut, the reload after it starts the new build (${oldCache} -> ${nextCache})`);
await waitFor(page, 'the new build plays with no network',
              () => page.evaluate(() => Module.driftgame.frames > 10));
await context.setOffline(false);

// A browser that cannot compile the game's wasm, or a game stopped by a fault: a card says so
// and covers the page.
{
  const broken = await browser.newContext({viewport: phone, isMobile: true, hasTouch: true,
                                           deviceScaleFactor: 3});
  const brokenPage = await broken.newPage();
  await brokenPage.route('**/driftgame.wasm', (route) => route.fulfill(
      {status: 200, contentType: 'application/wasm', body: 'not a game'}));
  await brokenPage.goto(url);
  await waitFor(brokenPage, 'a wasm the browser cannot compile shows the card that says so',
                () => brokenPage.evaluate(() => !document.getElementById('stopped').hidden));
  const card = await brokenPage.evaluate(() => {
    const card = document.getElementById('stopped');
    return {text: card.innerText.replace(/\s+/g, ' '),
            covers: card.contains(document.elementFromPoint(innerWidth / 2, innerHeight / 2))};
  });
  check(card.covers && card.text.includes('THE GAME CANNOT START IN THIS BROWSER'),
        `the card covers the page and asks for a newer browser (${card.text})`);
  // A game that stops on a fault once it runs: the card asks for a reload, no frame follows.
  await brokenPage.unroute('**/driftgame.wasm');
  await load(brokenPage);
  await brokenPage.waitForFunction(() => Module.driftgame.frames > 10);
  await brokenPage.evaluate(() => { try { Module._web_fail(); } catch (fault) { /* the abort */ } });
  const frames = await brokenPage.evaluate(() => Module.driftgame.frames);
  await brokenPage.waitForTimeout(500);
  const stopped = await brokenPage.evaluate(() => ({
    shown: !document.getElementById('stopped').hidden,
    text: document.getElementById('stopped').innerText.replace(/\s+/g, ' '),
    frames: Module.driftgame.frames,
  }));
  check(stopped.shown && stopped.text.includes('THE GAME HAS STOPPED') && stopped.frames === frames,
        `a game stopped on a fault says so and draws no more frames (${stopped.text}; ` +
        `${frames} -> ${stopped.frames} frames)`);
  await broken.close();
}

// ---------------------------------------------------------------- the frame rate
// "GamePlay" in police mode on the touch buttons (the tilt chosen before has no sensor here):
// full throttle and steering left, the handbrake flicked each second so the car circles in
// slides while the police come after it.
async function policeChase(page, cdp, drawing, where) {
  await load(page, `${url}?draw=${drawing}`);
  check((await page.evaluate(() => Module.driftgame.drawing)) === drawing, `the page draws with ${drawing}`);
  await startPlay(page, [['MD', 2], ['lastSelectedType', 0]], `police mode, ${drawing}, ${where}`);
  await page.keyboard.down('ArrowUp');
  await page.keyboard.down('ArrowLeft');
  let drifting = true;
  const drifts = (async () => {
    while (drifting) {
      await page.keyboard.down('Space');
      await page.waitForTimeout(250);
      await page.keyboard.up('Space');
      await page.waitForTimeout(750);
    }
  })();
  for (const rate of [1, 4, 6]) {
    await cdp.send('Emulation.setCPUThrottlingRate', {rate});
    await page.waitForTimeout(1000);
    const [f0, busy0] = await page.evaluate(() => [Module.driftgame.frames, Module.driftgame.busyMs]);
    const t0 = Date.now();
    await page.waitForTimeout(seconds * 1000);
    const [f1, busy1] = await page.evaluate(() => [Module.driftgame.frames, Module.driftgame.busyMs]);
    const fps = ((f1 - f0) * 1000) / (Date.now() - t0);
    // Play runs in real time here: the police may catch the car before the end.
    const caught = (await rect(page, 'Canvas/pnlLevelFail')) !== null;
    console.log(`frame rate of GamePlay, police mode, 844x390 ratio 3, CPU ${rate}x, ${drawing}, ` +
                `${where}: ${fps.toFixed(1)} frames a second; ` +
                `${((busy1 - busy0) / Math.max(1, f1 - f0)).toFixed(2)} ms a frame stepping and drawing` +
                (caught ? ' (the police had caught the car)' : ''));
    check(fps > 0, `GamePlay keeps drawing at CPU ${rate}x with ${drawing}, ${where}`);
  }
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
  const shot = `gameplay-844x390-${drawing}-${where.toLowerCase().replace(' ', '-')}.png`;
  await page.screenshot({path: join(workFolder, shot)});
  drifting = false;
  await drifts;
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.up('ArrowUp');
}
console.log('(targets: 60 frames a second at 4x, at least 45 at 6x)');
// Without a graphics processor the browser composes the page in software and reads each WebGL
// frame back on the main thread before it shows it; both painters are measured there.
for (const drawing of ['webgl2', 'canvas']) {
  await policeChase(page, cdp, drawing, 'software compositing');
}
await browser.close();
// A phone composes on its graphics processor, beside the main thread the CPU slowdown slows:
// this browser has one, drawn in software in a process of its own. (Its software GPU serves
// untrusted pages unsafely; this one loads only the test's own page.)
{
  const gpuBrowser = await chromium.launch({
    executablePath, headless: true,
    args: [...args, '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  const gpuContext = await gpuBrowser.newContext({viewport: phone, isMobile: true, hasTouch: true,
                                                  deviceScaleFactor: 3});
  const gpuPage = watch(await gpuContext.newPage());
  await policeChase(gpuPage, await gpuContext.newCDPSession(gpuPage), 'webgl2', 'GPU compositing');
  await gpuBrowser.close();
}
server.close();

// ---------------------------------------------------------------- the page players get
const shipped = readFileSync(join(pageFolder, 'driftgame.js'), 'utf8');
check(!/web_scene|web_set_pref_int|web_controls|web_focused/.test(shipped), 'the page players get holds no test hook');
const wasm = readFileSync(join(pageFolder, 'driftgame.wasm'));
const zipped = gzipSync(wasm, {level: 9}).length + gzipSync(shipped, {level: 9}).length;
console.log(`driftgame.wasm: ${(wasm.length / 1024).toFixed(0)} KB, driftgame.js: ` +
            `${(shipped.length / 1024).toFixed(0)} KB; ${(zipped / 1024).toFixed(0)} KB gzipped together`);
check(zipped < 1024 * 1024, 'the wasm and the script stay under 1 MB gzipped');
console.log(failures === 0 ? 'browser test passed' : `browser test: ${failures} checks failed`);
process.exit(failures === 0 ? 0 : 1);
