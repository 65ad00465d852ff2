// The console's web remote: reads the pages and buttons from /CGI/GETDATA.ASP, shows one page at a
// time and presses a button through /CGI/BUTTONCLICK.ASP. The answer to a press is the fresh state.
// A press is a POST carrying the field X-Calvero-Remote: the console presses nothing without it, and
// a page of another site cannot send it (the browser would have to ask the console first, which the
// console refuses).
'use strict';

const KINDS = { 0: 'Sequence', 1: 'Multi', 2: 'AutoPilot', 3: 'Timeline' };
const REFRESH_MS = 3000;
let model = null;
let currentPage = null;
let busy = false;

// The console writes member names without quotes (and may use single-quoted texts): turn the answer
// into JSON, leaving the insides of texts alone.
function toJson(text) {
  let out = '';
  let i = 0;
  while (i < text.length) {
    const c = text[i];
    if (c === '"' || c === "'") {
      let j = i + 1;
      let body = '';
      while (j < text.length && text[j] !== c) {
        if (text[j] === '\\' && j + 1 < text.length) {
          body += text[j + 1] === "'" ? "'" : text[j] + text[j + 1];
          j += 2;
        } else {
          body += text[j] === '"' ? '\\"' : text[j];
          j += 1;
        }
      }
      out += '"' + body + '"';
      i = j + 1;
    } else if (/[A-Za-z_]/.test(c)) {
      const word = /^[A-Za-z_][A-Za-z0-9_]*/.exec(text.slice(i))[0];
      const rest = text.slice(i + word.length);
      out += /^\s*:/.test(rest) ? '"' + word + '"' : word;
      i += word.length;
    } else {
      out += c;
      i += 1;
    }
  }
  return JSON.parse(out);
}

async function ask(url, options = {}) {
  const answer = await fetch(url, { cache: 'no-store', ...options });
  const data = toJson(await answer.text());
  if (!data.bSuccess) throw new Error(data.sErrorMsg || 'the console refused');
  return data;
}

function say(text) {
  document.getElementById('status').textContent = text;
}

function showTabs() {
  const nav = document.getElementById('pages');
  nav.replaceChildren();
  for (const page of model.aPages) {
    const tab = document.createElement('button');
    tab.className = 'tab' + (page.sID === currentPage ? ' current' : '');
    tab.textContent = page.sName;
    tab.dataset.page = page.sID;
    tab.addEventListener('click', () => { currentPage = page.sID; show(); });
    nav.appendChild(tab);
  }
}

function showButtons() {
  const main = document.getElementById('buttons');
  main.replaceChildren();
  const buttons = model.aButtons.filter((b) => b.sPageID === currentPage);
  if (buttons.length === 0) {
    const empty = document.createElement('p');
    empty.className = 'empty';
    empty.textContent = 'No buttons on this page.';
    main.appendChild(empty);
  }
  for (const b of buttons) {
    const el = document.createElement('button');
    el.className = 'remote-button' + (b.bIsOn ? ' on' : '');
    el.dataset.page = b.sPageID;
    el.dataset.button = b.sButtonID;
    el.dataset.type = String(b.nButtonType);
    const caption = document.createElement('span');
    caption.className = 'caption';
    caption.textContent = b.sCaption;
    const kind = document.createElement('span');
    kind.className = 'kind';
    kind.textContent = KINDS[b.nButtonType] || '';
    el.append(caption, kind);
    el.setAttribute('aria-pressed', b.bIsOn ? 'true' : 'false');
    el.addEventListener('click', () => press(b.sPageID, b.sButtonID));
    main.appendChild(el);
  }
}

function show() {
  document.getElementById('title').textContent = model.sPageTitle;
  document.title = model.sPageTitle + ' - Remote';
  if (!model.aPages.some((p) => p.sID === currentPage)) currentPage = model.aPages.length ? model.aPages[0].sID : null;
  showTabs();
  showButtons();
}

async function load() {
  if (busy) return;
  try {
    model = await ask('/CGI/GETDATA.ASP');
    say('');
    show();
  } catch (e) {
    say('The console cannot be reached: ' + e.message);
  }
}

async function press(pageId, buttonId) {
  busy = true;
  try {
    const query = new URLSearchParams({ PageID: pageId, ButtonID: buttonId, ButtonAction: 'click' });
    model = await ask('/CGI/BUTTONCLICK.ASP?' + query, { method: 'POST', headers: { 'X-Calvero-Remote': 'press' } });
    currentPage = pageId;
    say('');
    show();
  } catch (e) {
    say(e.message);
  } finally {
    busy = false;
  }
}

load();
setInterval(load, REFRESH_MS);
