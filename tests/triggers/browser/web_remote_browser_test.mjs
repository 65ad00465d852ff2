// The remote's pages in headless Chromium against the console's web server: the pages are listed,
// the AutoPilot button says so, and a tap on X loads X on the console and shows X on. Before that,
// a page of another site on another address of the network tries to press buttons every way a page
// can (an <img>, fetch, a form; with and without a referrer) and a rebinding page (another site's
// name pointed at the console's address) presses as the remote does: the console presses nothing;
// and the other site's page that shows the remote in a frame shows nothing of it.
// Usage: node web_remote_browser_test.mjs <host program> <node_modules folder> <screenshot file>
// Run as root with unshare and ip, it runs in a network namespace of its own, the console on
// 10.77.0.1 and the other site on 10.77.0.2 (addresses to which a browser sends no Sec-Fetch fields,
// as on a club's network); else on 127.0.0.1 and 127.0.0.2.
// Exit 77 (skipped) only when no Chromium is installed.
// Run by CTest as triggers_browser, with Debian's Chromium driven through playwright-core (installed
// by scripts/install-deps into .cache/node); the host program (web_remote_browser_host) holds the
// pages model and recording playbacks; the screenshot is kept as build/test/web_remote_screenshot.png.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import http from 'node:http';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';

const [hostProgram, modulesDir, screenshot] = process.argv.slice(2);
const CHROMIUM = '/usr/bin/chromium';
const FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
const PATIENCE = 20000;

if (!existsSync(CHROMIUM)) {
  console.log(`SKIPPED: ${CHROMIUM} is not installed (Debian's chromium package; scripts/install-deps installs it)`);
  process.exit(77);
}
// Into a network namespace of our own, with two addresses on a veth pair, where that can be had.
const NAMESPACED = process.env.CALVERO_BROWSER_NETNS === '1';
if (!NAMESPACED && process.getuid && process.getuid() === 0 && spawnSync('unshare', ['-n', 'true']).status === 0) {
  const setup = 'ip link set lo up && ip link add calv0 type veth peer name calv1 && ip addr add 10.77.0.1/24 dev calv0 && ' +
    'ip addr add 10.77.0.2/24 dev calv1 && ip link set calv0 up && ip link set calv1 up && exec "$@"';
  const inner = spawnSync('unshare', ['-n', '--fork', 'sh', '-c', setup, 'browser-test', process.execPath,
    ...process.argv.slice(1)], { stdio: 'inherit', env: { ...process.env, CALVERO_BROWSER_NETNS: '1' } });
  process.exit(inner.status ?? 1);
}
const CONSOLE_ADDRESS = NAMESPACED ? '10.77.0.1' : '127.0.0.1';
const OTHER_ADDRESS = NAMESPACED ? '10.77.0.2' : '127.0.0.2';
console.log(`the console on ${CONSOLE_ADDRESS}, the other site on ${OTHER_ADDRESS}`);

const require = createRequire(path.join(path.resolve(modulesDir), 'web-remote-test.js'));
const { chromium } = require('playwright-core');

// The console host: its lines arrive in order; waitFor resolves on the first line that matches.
function startHost() {
  const host = spawn(hostProgram, [CONSOLE_ADDRESS], { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = [];
  const waiters = [];
  host.on('error', (e) => lines.push(`FAILED to start ${hostProgram}: ${e.message}`));
  readline.createInterface({ input: host.stdout }).on('line', (line) => {
    lines.push(line);
    for (const w of [...waiters]) if (w.test(line)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(line); }
  });
  const waitFor = (test, what) => new Promise((resolve, reject) => {
    const seen = lines.find(test);
    if (seen) return resolve(seen);
    const timer = setTimeout(() => reject(new Error(`the console never said ${what}; it said: ${lines.join(' | ')}`)),
      PATIENCE);
    waiters.push({ test, resolve: (l) => { clearTimeout(timer); resolve(l); } });
  });
  return { host, waitFor, lines };
}

const checks = [];
async function check(name, body) {
  try {
    await body();
    checks.push([name, true]);
    console.log(`ok - ${name}`);
  } catch (e) {
    checks.push([name, false]);
    console.log(`not ok - ${name}: ${e.message}`);
  }
}

// The other site's pages: each tries to press page 1's buttons on the console at base.
function attackPages(base) {
  const press = (button) => `${base}/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=${button}&ButtonAction=click`;
  const done = '<script>setTimeout(() => { document.title = "done"; }, 1500);</script>';
  return {
    '/img': `<img src="${press(1)}"><img referrerpolicy="no-referrer" src="${press(2)}">${done}`,
    '/fetch': `<script>
      for (const referrerPolicy of ['no-referrer', 'unsafe-url']) {
        fetch('${press(1)}', { mode: 'no-cors', referrerPolicy }).catch(() => {});
        fetch('${press(2)}', { mode: 'no-cors', method: 'POST', referrerPolicy }).catch(() => {});
        fetch('${press(3)}', { mode: 'no-cors', method: 'POST', body: 'x', headers: { 'Content-Type': 'text/plain' }, referrerPolicy }).catch(() => {});
        fetch('${press(4)}', { method: 'POST', headers: { 'X-Calvero-Remote': 'press' }, referrerPolicy }).catch(() => {});
      }</script>${done}`,
    '/form': `<iframe name="a"></iframe><iframe name="b"></iframe>
      <form id="get" target="a" method="GET" action="${base}/CGI/BUTTONCLICK.ASP"><input name="PageID" value="1"><input name="ButtonID" value="1"></form>
      <form id="post" target="b" method="POST" action="${press(2)}"><input name="x" value="1"></form>
      <script>document.getElementById('get').submit(); document.getElementById('post').submit();</script>${done}`,
    '/form-no-referrer': `<meta name="referrer" content="no-referrer"><iframe name="a"></iframe><iframe name="b"></iframe>
      <form id="get" target="a" method="GET" action="${base}/CGI/BUTTONCLICK.ASP"><input name="PageID" value="1"><input name="ButtonID" value="2"></form>
      <form id="post" target="b" method="POST" enctype="text/plain" action="${press(1)}"><input name="x" value="1"></form>
      <script>document.getElementById('get').submit(); document.getElementById('post').submit();</script>${done}`,
  };
}

// The other site's page that shows the remote, and its command document, in frames of its own (a tap
// there would be the remote's own press): the console forbids it, so both frames stay empty.
function framingPages(base) {
  return {
    '/frame': `<iframe id="remote" src="${base}/" width="400" height="300"></iframe>
      <iframe id="state" src="${base}/CGI/GETDATA.ASP" width="400" height="100"></iframe>
      <script>window.addEventListener('load', () => setTimeout(() => { document.title = 'done'; }, 1500));</script>`,
  };
}

// The other site's server on its own address.
function otherSite(pages) {
  return new Promise((resolve) => {
    const server = http.createServer((request, response) => {
      const body = pages[request.url.split('?')[0]];
      response.writeHead(body ? 200 : 404, { 'Content-Type': 'text/html' });
      response.end(body ? `<!DOCTYPE html><html><body>${body}</body></html>` : '');
    });
    server.listen(0, OTHER_ADDRESS, () => resolve(server));
  });
}

const { host, waitFor, lines } = startHost();
let other;
const profile = mkdtempSync(path.join(os.tmpdir(), 'calvero-remote-profile-'));
let context;
try {
  const port = Number((await waitFor((l) => l.startsWith('PORT ') || l.startsWith('FAILED'), 'its port')).slice(5));
  assert.ok(port > 0, `the console did not start its remote: ${lines.join(' | ')}`);
  const base = `http://${CONSOLE_ADDRESS}:${port}`;
  // evil.example stands for another site's name pointed at the console's address (DNS rebinding).
  // Chromium's own check of pages that reach into a private network is off, as in the browsers that
  // have none: the console must refuse on its own.
  context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, timeout: PATIENCE,
    args: [...FLAGS, `--host-resolver-rules=MAP evil.example ${CONSOLE_ADDRESS}`,
      '--disable-features=BlockInsecurePrivateNetworkRequests,PrivateNetworkAccessSendPreflights,PrivateNetworkAccessRespectPreflightResults,LocalNetworkAccessChecks'],
  });
  const page = context.pages()[0] || await context.newPage();
  page.setDefaultTimeout(PATIENCE);
  const presses = () => lines.filter((l) => l.startsWith('PRESS ')).length;
  const refused = () => Math.max(0, ...lines.filter((l) => l.startsWith('REFUSED ')).map((l) => Number(l.slice(8))));

  other = await otherSite({ ...attackPages(base), ...framingPages(base) });
  const otherBase = `http://${OTHER_ADDRESS}:${other.address().port}`;
  for (const attack of Object.keys(attackPages(base))) {
    await check(`a page of another site presses nothing: ${attack.slice(1)}`, async () => {
      const refusedBefore = refused();
      const tab = await context.newPage();
      try {
        await tab.goto(otherBase + attack);
        await tab.waitForFunction(() => document.title === 'done', null, { timeout: PATIENCE });
      } finally {
        await tab.close(); // a tab left open would keep the remote's page in the background
      }
      // The presses reached the console and were refused there.
      await waitFor((l) => l.startsWith('REFUSED ') && Number(l.slice(8)) > refusedBefore, `that it refused the presses of ${attack}`);
      assert.equal(presses(), 0, lines.filter((l) => l.startsWith('PRESS ')).join(' | '));
    });
  }
  await check('a rebinding page presses nothing and reads nothing', async () => {
    const tab = await context.newPage();
    // The page is the other site's; what it then asks goes to the console under the other site's name.
    const rebound = `http://evil.example:${port}`;
    await tab.route(`${rebound}/attack.html`, (route) => route.fulfill({ contentType: 'text/html', body: '<p>hello</p>' }));
    let statuses;
    try {
      await tab.goto(`${rebound}/attack.html`);
      statuses = await tab.evaluate(async () => {
        const press = await fetch('/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=1&ButtonAction=click',
          { method: 'POST', headers: { 'X-Calvero-Remote': 'press' } });
        const state = await fetch('/CGI/GETDATA.ASP');
        return [press.status, state.status];
      });
    } finally {
      await tab.close();
    }
    assert.deepEqual(statuses, [403, 403]);
    assert.equal(presses(), 0);
  });

  await check('a page of another site framing the remote shows nothing of it', async () => {
    const tab = await context.newPage();
    try {
      await tab.goto(otherBase + '/frame');
      await tab.waitForFunction(() => document.title === 'done', null, { timeout: PATIENCE });
      const frames = tab.frames().filter((f) => f !== tab.mainFrame());
      assert.equal(frames.length, 2);
      for (const frame of frames) {
        assert.ok(!frame.url().startsWith(base), `a frame shows ${frame.url()}`);
        const text = await frame.evaluate(() => (document.body ? document.body.innerText : '')).catch(() => '');
        assert.ok(!/Harbour Nights|Early|bSuccess|sCaption/.test(text), `a frame shows: ${text.slice(0, 200)}`);
        const buttons = await frame.evaluate(() => document.querySelectorAll('.remote-button, #pages').length).catch(() => 0);
        assert.equal(buttons, 0);
      }
    } finally {
      await tab.close();
    }
  });

  await page.goto(`${base}/`);

  await check('the pages are listed', async () => {
    await page.locator('#pages .tab').first().waitFor();
    assert.deepEqual(await page.locator('#pages .tab').allTextContents(), ['Early', 'Late']);
    assert.equal(await page.locator('#title').textContent(), 'Harbour Nights');
  });
  const button = (caption) => page.locator('.remote-button', { has: page.locator('.caption', { hasText: caption }) });
  await check('Z is shown as an AutoPilot button', async () => {
    assert.equal(await button('Z').locator('.kind').textContent(), 'AutoPilot');
    assert.equal(await button('Z').getAttribute('data-type'), '2');
    assert.equal(await button('X').getAttribute('class'), 'remote-button');
  });
  await check('a tap on X loads it on the console and shows it on', async () => {
    await button('X').click();
    await waitFor((l) => l === 'PRESS 1 2', 'that X was pressed');
    await waitFor((l) => l.startsWith('LOAD ') && l.endsWith('/Early/X.ASQ'), 'that X was loaded');
    await page.locator('.remote-button.on', { hasText: 'X' }).waitFor();
    assert.equal(await button('X').getAttribute('aria-pressed'), 'true');
  });
  await check('a caption ending in a backslash still reads', async () => {
    await page.locator('#pages .tab', { hasText: 'Late' }).click();
    assert.deepEqual(await page.locator('.remote-button .caption').allTextContents(), ['Back\\', 'V']);
    await page.locator('#pages .tab', { hasText: 'Early' }).click();
  });
  await page.screenshot({ path: screenshot, fullPage: true });
  console.log(`screenshot: ${screenshot}`);
} catch (e) {
  checks.push(['the remote runs in the browser', false]);
  console.log(`not ok - ${e.stack || e.message}`);
} finally {
  if (context) await context.close().catch(() => {});
  if (other) other.close();
  host.stdin.end();
  host.kill();
  rmSync(profile, { recursive: true, force: true });
}
const failed = checks.filter(([, ok]) => !ok).length;
console.log(`${checks.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
