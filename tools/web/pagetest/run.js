// The page test: serves the browser build on 127.0.0.1 and plays it in headless Chromium
// through real pointer events (the page's canvas receives the same mouse events a player's
// clicks make). A fresh page logs in and follows the tutorial as a player would: level 1 won,
// the home room, the decorate screen, level 2. A reload finds the progress kept and wins
// level 2; level 70's frame time is read from the page's counter, its ?level= visit leaving the
// saved data alone. Screenshots go to OUT_DIR.
//
// Where to click comes from the game itself: the test build answers Module.ccall
// ('meowt_guide_tap') with what the screen asks a player to tap now (dev/GuideProbe.h).
//   node run.js BUILD_DIR OUT_DIR
'use strict';
const http = require('http');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(process.argv[2] || 'build-web');
const outDir = path.resolve(process.argv[3] || 'out/web');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const W = 540, H = 960;  // the window size the game is laid out for (portrait)
fs.mkdirSync(outDir, { recursive: true });

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve() {
  const server = http.createServer((req, res) => {
    const file = path.join(root, decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = ms => new Promise(r => setTimeout(r, ms));
const logs = [];
let failures = 0, passes = 0;
function check(ok, what) {
  console.log((ok ? 'PASS ' : 'FAIL ') + what);
  if (ok) passes++; else failures++;
  return ok;
}
// Waits until a log line of the game's matches `re` (seen since index `from`).
async function waitLog(re, ms, from = 0) {
  const end = Date.now() + ms;
  for (;;) {
    const i = logs.findIndex((l, k) => k >= from && re.test(l));
    if (i >= 0) return logs[i];
    if (Date.now() > end) return null;
    await sleep(100);
  }
}

async function openPage(browser, port, query = '') {
  const page = await browser.newPage();
  await page.setViewport({ width: W, height: H });
  page.on('console', m => {
    const text = m.text();
    logs.push(text);
    if (process.env.PAGETEST_VERBOSE) console.log('[page]', text);
  });
  page.on('pageerror', e => {
    logs.push('PAGE ERROR ' + (e.stack || e.message));
    console.log('[page error]', e.stack || e.message);
  });
  await page.goto(`http://127.0.0.1:${port}/meowt.html${query}`);
  return page;
}

async function shot(page, name) {
  const file = path.join(outDir, name);
  await page.screenshot({ path: file });
  console.log('screenshot ' + file);
}

// Taps at (x, y) with the mouse: press, a short hold, release.
async function tap(page, x, y) {
  await page.mouse.move(x, y);
  await page.mouse.down();
  await sleep(60);
  await page.mouse.up();
}

// Clicks at a point given as fractions of the canvas (the page's own coordinates).
async function tapCanvas(page, [fx, fy]) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  await tap(page, box.x + fx * box.w, box.y + fy * box.h);
}

// The test-only query of the game (test builds): what the screen asks a player to tap now.
async function guideTap(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('meowt_guide_tap', 'string', [], [])));
}

// From the settings dialog: the name dialog, its field pressed and cleared with Backspace.
async function openNameFieldCleared(page) {
  await tap(page, 310, 297);
  await sleep(1200);
  await tap(page, 400, 440);
  await sleep(400);
  for (let i = 0; i < 8; i++) await page.keyboard.press('Backspace');
  await sleep(600);  // the key presses reach the game before the text that follows
}

// Whether the saved preference store holds `text` (a saved name, say).
async function savedPrefsHold(page, text) {
  return page.evaluate(t => new TextDecoder('utf-8', { fatal: false }).decode(FS.readFile('/persist/meowt/prefs.sqlite3')).includes(t), text);
}

async function savedDataSettled(page) {
  await page.waitForFunction(() => Module.meowtSavePending && !Module.meowtSavePending(), { timeout: 15000, polling: 100 });
}

// The native test build on the same level, for comparison (when build-dev/meowt exists):
// headless, so it draws with the machine's software GL as the page does with SwiftShader.
function nativeFrameTime(browserMs) {
  const binary = process.env.NATIVE_MEOWT || path.join(root, '..', 'build-dev', 'meowt');
  if (!fs.existsSync(binary)) {
    console.log('no native build at ' + binary + ' (make dev): no comparison');
    return;
  }
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'meowt-native-'));
  const run = require('child_process').spawnSync(binary, ['--headless', '--data-dir', dataDir, '--level', '70', '--frames', '600'],
                                                  { encoding: 'utf8', timeout: 120000 });
  fs.rmSync(dataDir, { recursive: true, force: true });
  const line = ((run.stdout || '') + (run.stderr || '')).split('\n').find(l => /mean ms:/.test(l));
  const m = line && line.match(/frame ([0-9.]+)/);
  if (!m) {
    console.log('the native build gave no frame times');
    return;
  }
  console.log(`level 70 natively (headless): ${m[1]} ms per frame; the browser takes ${(browserMs / Number(m[1])).toFixed(1)}x`);
}

(async () => {
  const started = Date.now();
  const server = await serve();
  const port = server.address().port;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'meowt-pagetest-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--autoplay-policy=no-user-gesture-required',
           `--window-size=${W},${H}`],
  });
  try {
    // 1. The loading panel, then the login through the local platform's card.
    let page = await openPage(browser, port);
    check(!!(await waitLog(/First frame drawn/, 90000)), 'the page starts the game and draws');
    await waitLog(/onAdLoad/, 15000);
    await sleep(2500);  // the loading bar fills
    await shot(page, 'loading.png');
    let mark = logs.length;
    await tap(page, 270, 865);  // 登录游戏
    await sleep(1500);
    await tap(page, 365, 600);  // 确认
    const login = await waitLog(/登录成功/, 15000, mark);
    check(!!login, 'logging in through the login card');
    const account = login ? (login.match(/unionId：(\w+)/) || [])[1] : undefined;
    check(!!(await waitLog(/ShowLevel:1-/, 30000, mark)), 'level 1 starts');
    await sleep(2500);  // the transition opens

    // 2. The tutorial, as a player follows it: level 1 (the intro scenes, the text cards, the
    // boxes and cats the finger points at, then the cats freely), the success dialog, the home
    // room and the decorate screen, and the play button into level 2. The page's test-only
    // query (guideTap) tells where the screen asks for a tap, in fractions of the canvas; the
    // tap itself is a real mouse click there.
    mark = logs.length;
    const seen = new Set();
    const shots = { '1004': 'level1-guide.png', '1010': 'level1-mid.png', '1013': 'level1-won.png', '2001': 'home.png', '2006': 'decorate.png' };
    let last = '', won = false, cats = 0, guideOk = false;
    // Every tap of the tutorial with the time since the one before, for the release page's
    // test to play the same path (it has no query to ask).
    const guideTaps = [];
    let lastTap = Date.now();
    const guideEnd = Date.now() + 240000;
    while (Date.now() < guideEnd) {
      const step = await guideTap(page);
      const key = step.mode + ' ' + step.id;
      if (key !== last) {
        console.log('guide: ' + key);
        last = key;
      }
      if (step.complete) {
        guideOk = true;
        break;
      }
      if (step.mode === 'wait' || step.mode === 'none' || !step.points.length) {
        await sleep(200);
        continue;
      }
      const first = !seen.has(step.id);
      seen.add(step.id);
      if (first && shots[step.id]) {
        await sleep(step.mode === 'cats' ? 2500 : 1200);  // the screen settles for its picture
        await shot(page, shots[step.id]);
        continue;  // the screen may have moved on meanwhile: ask again
      }
      if (step.mode === 'success') won = true;
      for (const point of step.points) {
        guideTaps.push({ id: step.id, mode: step.mode, point, afterMs: Date.now() - lastTap });
        lastTap = Date.now();
        await tapCanvas(page, point);
        if (step.mode === 'cats') {
          cats++;
          await sleep(250);
        }
      }
      await sleep(step.mode === 'cats' ? 300 : 700);
    }
    check(cats > 0 && won && !!(await waitLog(/引导完成:1012/, 1, mark)), `level 1 is won through taps (${cats} taps on cats)`);
    check(seen.has('2006') && !!(await waitLog(/引导完成:2009/, 1, mark)), 'the guide leads home, into the decorate screen and back');
    check(guideOk && !!(await waitLog(/所有引导全部完成/, 1, mark)), 'the whole tutorial is finished through taps');
    if (guideOk) fs.writeFileSync(path.join(outDir, 'guide-taps.json'), JSON.stringify(guideTaps, null, 1) + '\n');
    check(!!(await waitLog(/ShowLevel:2-/, 20000, mark)), 'the play button goes on to level 2');
    await sleep(3000);
    await shot(page, 'level2.png');
    await savedDataSettled(page);

    fs.writeFileSync(path.join(outDir, 'page-log-first.txt'), logs.join('\n') + '\n');

    // 3. Reload: the progress is read back from IndexedDB.
    await page.close();
    logs.length = 0;
    page = await openPage(browser, port, '?gifts=MEOW%2070');
    check(!!(await waitLog(/First frame drawn/, 90000)), 'the reloaded page starts');
    const again = await waitLog(/登录成功/, 30000);
    check(!!account && !!again && again.includes(account), 'the local platform\'s account was kept: logged in again without the card');
    await sleep(5000);
    await shot(page, 'reloaded.png');
    check(!!(await waitLog(/codeValue: MEOW 70/, 5000)), 'the address\'s ?gifts= reaches the game as its gift link');
    const kept = await guideTap(page);
    check(kept.complete && !logs.some(l => /现在引导id为|ShowLevel:1-/.test(l)),
          'the reloaded game keeps the finished tutorial: home, no guide, no level 1');
    // The gift link's code dialog is closed (its ✕), then the home's play button (第2关) goes on
    // where the player left off; its cats are tapped until the level is won.
    await tap(page, 475, 278);
    await sleep(1500);
    // A Chinese name through an input method: the settings (the avatar), the name dialog, the
    // field cleared with Backspace, a composition, then its commit, as a pinyin IME sends them.
    await tap(page, 45, 52);
    await sleep(1200);
    await openNameFieldCleared(page);
    const cdp = await page.target().createCDPSession();
    await cdp.send('Input.imeSetComposition', { text: 'miao', selectionStart: 4, selectionEnd: 4 });
    await sleep(400);
    await shot(page, 'name-composing.png');
    await cdp.send('Input.insertText', { text: '喵星人' });
    await sleep(400);
    await page.keyboard.type('7');
    await sleep(400);
    await shot(page, 'name-typed.png');
    await tap(page, 270, 556);  // 保存
    await sleep(1500);
    await shot(page, 'name-saved.png');
    await savedDataSettled(page);
    check(await savedPrefsHold(page, '喵星人7'), 'a name typed through the input method (喵星人) and the keyboard (7) is saved');
    // Characters outside the packed faces (鑫 and 淼 are not among them): the field takes them,
    // the page fetches the whole faces, and the name draws and saves with them.
    await openNameFieldCleared(page);
    mark = logs.length;
    await cdp.send('Input.insertText', { text: '鑫淼' });
    check(!!(await waitLog(/full faces have arrived/, 120000, mark)), 'a typed character outside the packed faces fetches the whole faces');
    await sleep(2000);
    await shot(page, 'name-whole-faces.png');
    await tap(page, 270, 556);  // 保存
    await sleep(2500);
    await shot(page, 'name-whole-faces-saved.png');
    await savedDataSettled(page);
    check(await savedPrefsHold(page, '鑫淼'), 'a name with characters the whole faces brought is saved');
    await tap(page, 480, 203);  // the settings' ✕
    await sleep(1200);
    mark = logs.length;
    await tap(page, 270, 865);
    check(!!(await waitLog(/ShowLevel:2-/, 20000, mark)), 'the reloaded game goes on at level 2');
    await sleep(2500);
    let level2 = false, rounds = 0;
    for (const end = Date.now() + 90000; Date.now() < end && !level2; rounds++) {
      const step = await guideTap(page);
      if (step.mode === 'success') {
        level2 = true;
        await sleep(1500);
        await shot(page, 'level2-won.png');
        break;
      }
      if (step.mode === 'cats') {
        if (rounds === 2) await shot(page, 'level2-mid.png');
        for (const point of step.points) {
          await tapCanvas(page, point);
          await sleep(250);
        }
      }
      await sleep(400);
    }
    check(level2, 'level 2 is won through taps on its cats');
    fs.writeFileSync(path.join(outDir, 'page-log.txt'), logs.join('\n') + '\n');

    // 4. Level 70 (?level=70, a test build's shortcut): the page's frame-time counter over 10 s.
    await page.close();
    logs.length = 0;
    page = await openPage(browser, port, '?level=70');
    check(!!(await waitLog(/ShowLevel:70-/, 60000)), 'level 70 opens from the page address');
    await sleep(4000);
    const before = await page.evaluate(() => ({ frames: frameStats.frames, ms: frameStats.totalMs, at: performance.now() }));
    await sleep(10000);
    const after = await page.evaluate(() => ({ frames: frameStats.frames, ms: frameStats.totalMs, at: performance.now() }));
    await shot(page, 'level70.png');
    const frames = after.frames - before.frames;
    const mean = frames > 0 ? (after.ms - before.ms) / frames : NaN;
    const fps = (1000 * frames) / (after.at - before.at);
    console.log(`level 70 in the browser: ${mean.toFixed(2)} ms of game work per frame, ${fps.toFixed(1)} frames/s over ${frames} frames`);
    fs.writeFileSync(path.join(outDir, 'frametime.json'), JSON.stringify({ level: 70, meanFrameMs: mean, fps, frames }) + '\n');
    check(frames > 0, 'the page counts its frames');
    // The visit wrote its log and its level's state like any other, yet only in memory.
    check(await page.evaluate(() => !Module.meowtSyncs && !Module.meowtSavePending()),
          'a ?level= visit never writes over the saved data in IndexedDB');
    nativeFrameTime(mean);
  } catch (e) {
    check(false, 'the page test ran to its end: ' + (e.stack || e));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`page test took ${((Date.now() - started) / 1000).toFixed(0)} s`);
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
})();
