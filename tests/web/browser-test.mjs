// The browser build in the system's chromium (headless, through playwright-core; no browser
// is downloaded): the page draws the start-up scene, a tap reaches a main-menu button, arrow
// keys drive the car in "GamePlay", a value the game stores survives a reload and a browser
// restart with the same profile; then the frame rate of "GamePlay" in police mode (police in
// pursuit, smoke and skid marks) at 1280x720 and 390x844 and the size of the wasm gzipped.
// `node browser-test.mjs PAGE_FOLDER WORK_FOLDER`.
import {chromium} from 'playwright-core';
import {readFileSync, rmSync} from 'node:fs';
import {join, resolve} from 'node:path';
import {gzipSync} from 'node:zlib';
import {decodePng} from './png.mjs';
import {serve} from './serve.mjs';

const [pageFolder, workFolder] = process.argv.slice(2).map((p) => resolve(p));
const profile = join(workFolder, 'browser-profile');
const seconds = Number(process.env.DRIFTGAME_FPS_SECONDS || 10);
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

const server = await serve(pageFolder);
const url = `http://127.0.0.1:${server.address().port}/`;

async function open(viewport) {
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.DRIFTGAME_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
    viewport,
    hasTouch: true,
  });
  const page = context.pages()[0] || (await context.newPage());
  page.on('pageerror', (error) => check(false, `no error in the page: ${error.message}`));
  await load(page);
  return {context, page};
}

async function load(page) {
  await page.goto(url);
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
const frames = (page) => page.evaluate(() => Module.driftgame.frames);

// A tap on the middle of a widget, in CSS pixels of the page.
async function tap(page, path) {
  const r = await rect(page, path);
  if (!r) return false;
  const ratio = await page.evaluate(() => window.devicePixelRatio || 1);
  await page.touchscreen.tap((r[0] + r[2] / 2) / ratio, (r[1] + r[3] / 2) / ratio);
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

rmSync(profile, {recursive: true, force: true});
let {context, page} = await open({width: 1280, height: 720});

// The start-up scene: its dark background, the title drawn in light over it.
await page.waitForFunction(() => Module.driftgame.frames > 30);
check((await scene(page)) === 'Startup', 'the page opens on the start-up scene');
await page.waitForTimeout(1500);
const shot = decodePng(await page.screenshot());
const corner = shot.pixel(5, 5);
check(Math.abs(corner[0] - 5) <= 3 && Math.abs(corner[1] - 5) <= 3 && Math.abs(corner[2] - 13) <= 3,
      `the start-up background is drawn (corner pixel ${corner})`);
let light = 0;
for (let y = Math.floor(shot.height * 0.3); y < shot.height * 0.7; y += 2) {
  for (let x = 0; x < shot.width; x += 2) {
    const [r, g, b] = shot.pixel(x, y);
    if (r > 180 && g > 180 && b > 180) light++;
  }
}
check(light > 200, `the start-up texts are drawn (${light} light pixels sampled)`);

// The main menu: a tap on its settings button opens the settings, a tap on the gyro
// steering button chooses it (and stores the choice), the save button closes them.
async function chooseGyroSteering(page) {
  await waitFor(page, 'the main menu opens after the start-up scene',
                async () => (await scene(page)) === 'MainMenu');
  await waitFor(page, 'the main menu buttons are shown',
                async () => (await rect(page, 'Canvas/MainMenuPanel/Buttons/btnSettings')) !== null);
  await page.waitForTimeout(500);
  check(await tap(page, 'Canvas/MainMenuPanel/Buttons/btnSettings'), 'the settings button is there');
  await waitFor(page, 'a tap on the settings button opens the settings',
                async () => (await rect(page, 'Canvas/SettingsPopup')) !== null);
  await page.waitForTimeout(300);
  await page.evaluate(() => Module.ccall('web_set_pref_int', null, ['string', 'number'],
                                         ['lastSelectedType', 0]));
  check(await tap(page, 'Canvas/SettingsPopup/Steering/btnGyro'), 'the gyro steering button is there');
  await waitFor(page, 'a tap on the gyro steering button stores it',
                async () => (await prefInt(page, 'lastSelectedType')) === 2);
  check(await tap(page, 'Canvas/SettingsPopup/btnSave'), 'the settings save button is there');
  await waitFor(page, 'the choice is written and copied to the browser storage',
                () => page.evaluate(() => !Module._web_unsaved() && !Module.driftgame.storing));
}
await chooseGyroSteering(page);

// Saves survive a reload, and a browser restart with the same profile.
await load(page);
check((await prefInt(page, 'lastSelectedType')) === 2, 'the stored steering survives a reload');
await context.close();
({context, page} = await open({width: 1280, height: 720}));
check((await prefInt(page, 'lastSelectedType')) === 2,
      'the stored steering survives a browser restart');

// "GamePlay" in level mode, level 0, with the gyro steering chosen in this run: the arrow
// keys drive the car, and the phone's tilt steers.
await chooseGyroSteering(page);
await page.evaluate(() => {
  for (const [key, value] of [['MD', 1], ['LEVEL_NUMBER', 0], ['CAR_NAME', 0]]) {
    Module.ccall('web_set_pref_int', null, ['string', 'number'], [key, value]);
  }
  Module.ccall('web_load_scene', null, ['string'], ['GamePlay']);
});
await waitFor(page, 'the gameplay scene opens', async () => (await scene(page)) === 'GamePlay');
await page.waitForTimeout(500);
await tap(page, 'Canvas/Objective_Panel/Skip_button');
await page.waitForTimeout(4000);  // the count-in
// The level's start may bring an interstitial; the car drives once it has gone.
await waitFor(page, 'no full-screen ad covers the game', () =>
    page.evaluate(() => !Module._web_ad_covers()), 30000);
const still = await page.evaluate(() => Module._web_player_speed());
await page.keyboard.down('ArrowUp');
await page.waitForTimeout(2000);
await page.keyboard.down('ArrowLeft');
await page.waitForTimeout(500);
const driving = await page.evaluate(() => Module._web_player_speed());
await page.keyboard.up('ArrowLeft');
check(driving > still + 3, `ArrowUp drives the car (${still.toFixed(1)} -> ${driving.toFixed(1)} m/s)`);
await page.evaluate(() => window.dispatchEvent(
    Object.assign(new Event('deviceorientation'), {alpha: 0, beta: 0, gamma: 20})));
await page.waitForTimeout(300);
const steer = await page.evaluate(() => Module._web_tilt_steer());
check(steer > 0.3, `tilting the phone right steers right (steer ${steer.toFixed(2)})`);
await page.evaluate(() => window.dispatchEvent(
    Object.assign(new Event('deviceorientation'), {alpha: 0, beta: 0, gamma: 0})));

await page.keyboard.up('ArrowUp');

// Frame rate of "GamePlay" in police mode at each size, on a fresh run: full throttle and
// steering left, the handbrake flicked each second so the car circles in slides; the police
// come after it within the measurement.
async function policeChase(viewport) {
  await page.setViewportSize(viewport);
  await page.evaluate(() => {
    Module.ccall('web_set_pref_int', null, ['string', 'number'], ['MD', 2]);
    Module.ccall('web_load_scene', null, ['string'], ['GamePlay']);
  });
  await page.waitForTimeout(500);
  await tap(page, 'Canvas/Objective_Panel/Skip_button');
  await page.waitForTimeout(4000);  // the count-in
  await waitFor(page, `no full-screen ad covers the police-mode run at ${viewport.width}x${viewport.height}`,
                () => page.evaluate(() => !Module._web_ad_covers()), 30000);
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
  await page.waitForTimeout(3000);
  const [f0, busy0] = await page.evaluate(() => [Module.driftgame.frames, Module.driftgame.busyMs]);
  const t0 = Date.now();
  await page.waitForTimeout(seconds * 1000);
  const [f1, busy1] = await page.evaluate(() => [Module.driftgame.frames, Module.driftgame.busyMs]);
  const fps = ((f1 - f0) * 1000) / (Date.now() - t0);
  const size = `${viewport.width}x${viewport.height}`;
  // Play runs in real time here: the police may catch the car before the end.
  const caught = (await rect(page, 'Canvas/pnlLevelFail')) !== null;
  console.log(`frame rate of GamePlay at ${size}: ${fps.toFixed(1)} frames a second over ` +
              `${seconds} s (target 60); ` +
              `${((busy1 - busy0) / Math.max(1, f1 - f0)).toFixed(2)} ms a frame stepping and drawing` +
              (caught ? '; the police had caught the car by the end' : ''));
  check(fps > 0, `GamePlay keeps drawing at ${size}`);
  await page.screenshot({path: join(workFolder, `gameplay-${size}.png`)});
  drifting = false;
  await drifts;
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.up('ArrowUp');
}
for (const viewport of [{width: 1280, height: 720}, {width: 390, height: 844}]) {
  await policeChase(viewport);
}
await context.close();
server.close();

const wasm = readFileSync(join(pageFolder, 'driftgame.wasm'));
console.log(`driftgame.wasm: ${(wasm.length / 1024).toFixed(0)} KB, ` +
            `${(gzipSync(wasm, {level: 9}).length / 1024).toFixed(0)} KB gzipped (target under 1024 KB)`);
console.log(failures === 0 ? 'browser test passed' : `browser test: ${failures} checks failed`);
process.exit(failures === 0 ? 0 : 1);
