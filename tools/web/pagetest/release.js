// The release page as a player meets it, in headless Chromium: no developer controls and no
// frame counter; the loading panel mid-way on a 10 Mbit/s line with 40 ms of latency (the
// time to the game's first picture); a landscape 1280x720 window with the room blurred
// beside the column; and a second visit with the server stopped, started from the service
// worker's cache. Screenshots go to OUT_DIR.
//   node release.js BUILD_DIR OUT_DIR
'use strict';
const http = require('http');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(process.argv[2] || 'build-web');
const outDir = path.resolve(process.argv[3] || 'out/web-release');
// The tutorial's taps as the test page's run recorded them (run.js writes it; make web-test
// runs that first): the release page has no query to ask where to tap, so it plays them back.
const guideTapsFile = path.resolve(process.argv[4] || 'out/web/guide-taps.json');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
fs.mkdirSync(outDir, { recursive: true });

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
// Serves the brotli twin when the browser takes it, as a player's server would.
function serve() {
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    const file = path.join(root, decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
    let body = file;
    if (/\bbr\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.br')) {
      body = file + '.br';
      headers['Content-Encoding'] = 'br';
    }
    headers['Content-Length'] = fs.statSync(body).size;
    res.writeHead(200, headers);
    fs.createReadStream(body).pipe(res);
  });
  server.on('connection', s => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  server.stopNow = () => new Promise(r => { server.close(r); for (const s of sockets) s.destroy(); });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const sleep = ms => new Promise(r => setTimeout(r, ms));
let failures = 0, passes = 0;
function check(ok, what) {
  console.log((ok ? 'PASS ' : 'FAIL ') + what);
  if (ok) passes++; else failures++;
  return ok;
}
async function shot(page, name) {
  const file = path.join(outDir, name);
  await page.screenshot({ path: file });
  console.log('screenshot ' + file);
}
// Presses the loading panel's login button (where home's play button stands, once logged in)
// and confirms the local platform's login card, then waits for a level (the scene the game
// tells the page: 3); false when none comes.
async function loginToFirstLevel(page, ms, shotName) {
  for (let i = 0; i < 100; i++) {
    await page.mouse.click(270, 865);
    await sleep(700);
    await page.mouse.click(365, 600);
    if (i === 0 && shotName) {
      await sleep(300);
      await shot(page, shotName);  // the loading panel while the second pack is still arriving
    }
    try {
      await page.waitForFunction(() => Module.meowtState && Module.meowtState.scene === 3, { timeout: Math.max(500, ms / 100), polling: 100 });
      return true;
    } catch (e) { /* the button or the card was not up yet */ }
  }
  return false;
}
// Waits for the loading panel to go (the game's runtime has started).
async function waitStarted(page, ms) {
  try {
    await page.waitForFunction(() => document.getElementById('loading').classList.contains('done'), { timeout: ms, polling: 100 });
    return true;
  } catch (e) {
    return false;
  }
}

(async () => {
  const server = await serve();
  const port = server.address().port;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'meowt-release-'));
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
  const url = `http://127.0.0.1:${port}/meowt.html`;
  const consoleTypes = {};
  try {
    // 1. Portrait, on a 10 Mbit/s line with 40 ms of latency.
    let page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960 });
    page.on('console', m => { consoleTypes[m.type()] = (consoleTypes[m.type()] || 0) + 1; });
    const cdp = await page.target().createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
                   { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 });
    const started = Date.now();
    await page.goto(url);
    let midway = false;
    for (let i = 0; i < 600 && !midway; i++) {
      const width = await page.evaluate(() => parseFloat(document.querySelector('#bar div').style.width) || 0);
      if (width >= 30 && width <= 80) midway = true; else await sleep(50);
    }
    if (check(midway, 'the loading bar fills by bytes')) await shot(page, 'loading.png');
    check(await waitStarted(page, 120000), 'the release page starts');
    const startMs = Date.now() - started;
    check(!(await page.evaluate(() => FS.analyzePath('/meowt/packs/game.ready').exists)),
          'the game starts before its second pack has arrived (fetched in the background)');
    console.log(`10 Mbit/s, 40 ms: ${(startMs / 1000).toFixed(1)} s from navigation to the game's start`);
    await sleep(2500);
    console.log(`10 Mbit/s, 40 ms: ${((Date.now() - started) / 1000).toFixed(1)} s from navigation to the login button`);
    await shot(page, 'release.png');
    check(await loginToFirstLevel(page, 60000, 'waiting-for-pack.png'), 'the login leads into the first level once its pack has arrived');
    console.log(`10 Mbit/s, 40 ms: ${((Date.now() - started) / 1000).toFixed(1)} s from navigation to level 1`);
    await sleep(1500);
    await shot(page, 'level1.png');
    const packs = await page.evaluate(() => JSON.stringify(Module.meowtPacks));
    console.log('packs: ' + packs);
    // The tutorial as the test page's run played it: level 1, its success dialog, home, the
    // decorate screen and back, the play button into level 2.
    if (fs.existsSync(guideTapsFile)) {
      const taps = JSON.parse(fs.readFileSync(guideTapsFile, 'utf8'));
      const box = await page.evaluate(() => {
        const r = document.getElementById('canvas').getBoundingClientRect();
        return { x: r.left, y: r.top, w: r.width, h: r.height };
      });
      await sleep(1500);
      for (const t of taps) {
        await sleep(Math.max(450, t.afterMs * 1.25));
        await page.mouse.click(box.x + t.point[0] * box.w, box.y + t.point[1] * box.h);
      }
      let reached = false;
      try {
        await page.waitForFunction(() => Module.meowtState.scene === 3 && Module.meowtState.level === 2, { timeout: 30000, polling: 200 });
        reached = true;
      } catch (e) { /* reported below */ }
      await sleep(2000);
      await shot(page, 'release-level2.png');
      check(reached, `the tutorial played through its ${taps.length} taps leads home, into decorate and on to level 2`);
      // A reload keeps the progress: after the login the game goes home (not level 1).
      await page.reload();
      check(await waitStarted(page, 60000), 'the reloaded release page starts');
      await sleep(2500);
      // The account is kept: the game logs in again by itself and goes home (the login
      // button would stand where home's play button is, so nothing is pressed).
      let home = false;
      try {
        await page.waitForFunction(() => Module.meowtState && Module.meowtState.scene === 1, { timeout: 30000, polling: 200 });
        home = true;
      } catch (e) { /* reported below */ }
      await sleep(2000);
      await shot(page, 'release-reloaded.png');
      check(home, 'the reloaded release page keeps the finished tutorial: home after the login');
    } else {
      console.log('no recorded tutorial taps at ' + guideTapsFile + ' (run.js writes them): the tutorial is not played here');
    }
    const probe = await page.evaluate(() => Module.ccall('meowt_guide_tap', 'string', [], []));
    check(probe === '{}', 'the release page answers no probe');
    check(await page.evaluate(() => !document.getElementById('frametime') && typeof frameStats === 'undefined'),
          'the release page has no frame counter');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    check(!!(await page.evaluate(() => navigator.serviceWorker.ready.then(r => !!r.active))), 'the service worker is active');
    // Give the worker its whole cache before the server goes.
    await page.evaluate(async () => {
      for (let i = 0; i < 200; i++) {
        const keys = await caches.keys();
        if (keys.length) {
          const cache = await caches.open(keys[0]);
          if ((await cache.keys()).length >= 8) return;
        }
        await new Promise(r => setTimeout(r, 100));
      }
    });
    await page.close();

    // 2. A landscape window: the column centred, the room blurred beside it.
    page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720 });
    await page.goto(url);
    check(await waitStarted(page, 60000), 'the landscape page starts');
    await sleep(6000);
    check(await page.evaluate(() => document.getElementById('backdrop').classList.contains('shown')),
          'a landscape window shows the blurred room beside the column');
    await shot(page, 'landscape.png');
    await page.close();

    // 3. The server stopped: the second visit starts from the cache.
    await server.stopNow();
    page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960 });
    await page.goto(url + '?offline=1');
    check(await waitStarted(page, 60000), 'with the server stopped the page starts from its cache');
    await sleep(2500);
    check(await loginToFirstLevel(page, 60000), 'with the server stopped the game goes on from home into a level');
    check(await page.evaluate(() => Module.meowtState.level === 2), 'offline, the level played is level 2, where the player left off');
    await sleep(1500);
    await shot(page, 'offline.png');
    await page.close();
    console.log('console messages by level: ' + JSON.stringify(consoleTypes));
  } catch (e) {
    check(false, 'the release page test ran to its end: ' + (e.stack || e));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures ? 1 : 0);
})();
