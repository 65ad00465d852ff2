// The remote's pages in headless Chromium against the console's web server: the pages are listed,
// the AutoPilot button says so, and a tap on X loads X on the console and shows X on.
// Usage: node web_remote_browser_test.mjs <host program> <node_modules folder> <screenshot file>
// Exit 77 (skipped) only when no Chromium is installed.
// Run by CTest as triggers_browser, with Debian's Chromium driven through playwright-core (installed
// by scripts/install-deps into .cache/node); the host program (web_remote_browser_host) holds the
// pages model and recording playbacks; the screenshot is kept as build/test/web_remote_screenshot.png.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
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
const require = createRequire(path.join(path.resolve(modulesDir), 'web-remote-test.js'));
const { chromium } = require('playwright-core');

// The console host: its lines arrive in order; waitFor resolves on the first line that matches.
function startHost() {
  const host = spawn(hostProgram, [], { stdio: ['pipe', 'pipe', 'inherit'] });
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

const { host, waitFor, lines } = startHost();
const profile = mkdtempSync(path.join(os.tmpdir(), 'calvero-remote-profile-'));
let context;
try {
  const port = Number((await waitFor((l) => l.startsWith('PORT ') || l.startsWith('FAILED'), 'its port')).slice(5));
  assert.ok(port > 0, `the console did not start its remote: ${lines.join(' | ')}`);
  context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: FLAGS, timeout: PATIENCE,
  });
  const page = context.pages()[0] || await context.newPage();
  page.setDefaultTimeout(PATIENCE);
  await page.goto(`http://127.0.0.1:${port}/`);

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
  host.stdin.end();
  host.kill();
  rmSync(profile, { recursive: true, force: true });
}
const failed = checks.filter(([, ok]) => !ok).length;
console.log(`${checks.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
