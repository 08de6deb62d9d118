// The browser end of the web tests: opens the game's page in the system's
// Chromium (headless) and answers one command per line on stdin with one
// line of JSON on stdout, so that a test in any language can drive a real
// browser. Commands:
//   open URL [WxH] [DPR]   a fresh browser page; answers {ok, readyMs}
//   reload                 reloads the page; answers {ok, readyMs}
//   drive LINE             one line for the game's own driver (?drive pages)
//   state                  the game's `state` object as the page reports it
//   click X Y | down X Y | move X Y | up X Y   real pointer events, CSS px
//   canvas                 {width, height, cssWidth, cssHeight, dpr}
//   screenshot FILE        the page as shown, as PNG
//   compare A B            {ok, meanDiff, bigDiffShare} of two same-size PNGs
//   console                {errors, lines, dialogs} seen since the last ask
//                          (a dialog, dismissed at once, as "TYPE: MESSAGE")
//   tab URL                another page of the same browser context (its
//                          storage and channels), the one commands go to now
//   switch N               commands go to page N (0 the opened one) now
//   popups                 [{name, rows: [{text, colour}]}] of the windows
//                          the pages opened, rows being the body's children
//   eval JS                the value of a script expression in the page
//   wait MS                waits in real time
//   quit
import { chromium } from "playwright-core";
import { readFileSync } from "node:fs";
import { createInterface } from "node:readline";

const browserPath = process.env.NIMBRAX_CHROMIUM || "/usr/bin/chromium";
let browser = null, context = null, page = null, pages = [], popups = [];
let errors = [], lines = [], dialogs = [];

function answer(value) { process.stdout.write(JSON.stringify(value) + "\n"); }

// Polled on a timer, not on the animation frame, which a page not being
// painted (hidden, or its compositor starved) never gets.
async function waitReady(startedAt) {
  await page.waitForFunction(() => window.nimbrax && window.nimbrax.started, null, { timeout: 60000, polling: 50 });
  return Date.now() - startedAt;
}

async function open(url, size, dpr) {
  if (!browser) {
    browser = await chromium.launch({
      executablePath: browserPath,
      headless: true,
      args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--autoplay-policy=user-gesture-required"],
    });
  }
  if (context) await context.close();
  const [w, h] = (size || "808x1152").split("x").map(Number);
  context = await browser.newContext({ viewport: { width: w, height: h }, deviceScaleFactor: Number(dpr || 1) });
  pages = [];
  popups = [];
  return newTab(url);
}

async function newTab(url) {
  page = await context.newPage();
  pages.push(page);
  page.on("console", (m) => {
    lines.push(m.type() + ": " + m.text());
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push("page error: " + e.message));
  page.on("crash", () => errors.push("page error: the page crashed"));
  // A dialog holds the page's thread until it is answered.
  page.on("dialog", (d) => { dialogs.push(d.type() + ": " + d.message()); d.dismiss().catch(() => {}); });
  page.on("popup", (p) => popups.push(p));
  const startedAt = Date.now();
  await page.goto(url);
  return { ok: true, readyMs: await waitReady(startedAt), tab: pages.length - 1 };
}

async function popupRows() {
  const out = [];
  for (const p of popups) {
    const rows = await p.evaluate(() => Array.from((document.body || document.documentElement).children,
      (r) => ({ text: r.textContent, colour: getComputedStyle(r).backgroundColor })));
    out.push({ name: await p.evaluate(() => window.name), rows });
  }
  return { ok: true, popups: out };
}

// Mean channel difference (0..255) of two PNGs, and the share of pixels
// that differ by more than 64 in some channel; decoded by the browser itself.
async function compare(a, b) {
  const urls = [a, b].map((f) => "data:image/png;base64," + readFileSync(f).toString("base64"));
  return page.evaluate(async ([ua, ub]) => {
    const load = async (u) => { const i = new Image(); i.src = u; await i.decode(); return i; };
    const [ia, ib] = [await load(ua), await load(ub)];
    if (ia.width !== ib.width || ia.height !== ib.height)
      return { ok: false, error: `sizes differ: ${ia.width}x${ia.height} and ${ib.width}x${ib.height}` };
    const pixels = (img) => {
      const c = new OffscreenCanvas(img.width, img.height), g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const pa = pixels(ia), pb = pixels(ib);
    let sum = 0, big = 0;
    for (let i = 0; i < pa.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(pa[i + k] - pb[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 64) ++big;
    }
    const n = pa.length / 4;
    return { ok: true, meanDiff: sum / (3 * n), bigDiffShare: big / n };
  }, urls);
}

async function run(line) {
  const space = line.indexOf(" ");
  const cmd = space < 0 ? line : line.slice(0, space);
  const rest = space < 0 ? "" : line.slice(space + 1);
  const words = rest.split(" ").filter((w) => w.length);
  switch (cmd) {
    case "open": return open(words[0], words[1], words[2]);
    case "reload": {
      const startedAt = Date.now();
      await page.reload();
      return { ok: true, readyMs: await waitReady(startedAt) };
    }
    case "drive": return page.evaluate((l) => window.nimbrax.drive(l), rest);
    case "state": return page.evaluate(() => window.nimbrax.state());
    case "click": await page.mouse.click(+words[0], +words[1]); return { ok: true };
    case "down": await page.mouse.move(+words[0], +words[1]); await page.mouse.down(); return { ok: true };
    case "move": await page.mouse.move(+words[0], +words[1]); return { ok: true };
    case "up": await page.mouse.move(+words[0], +words[1]); await page.mouse.up(); return { ok: true };
    case "canvas": return page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight, dpr: devicePixelRatio };
    });
    case "screenshot": await page.screenshot({ path: rest }); return { ok: true };
    case "compare": return compare(words[0], words[1]);
    case "console": { const r = { errors, lines, dialogs }; errors = []; lines = []; dialogs = []; return r; }
    case "tab": return newTab(words[0]);
    case "switch":
      if (!pages[+words[0]]) return { ok: false, error: "no page " + words[0] };
      page = pages[+words[0]];
      return { ok: true };
    case "popups": return popupRows();
    case "eval": return { ok: true, value: await page.evaluate(rest) };
    case "wait": await new Promise((r) => setTimeout(r, +words[0])); return { ok: true };
    case "quit": return { ok: true };
    default: return { ok: false, error: "unknown command " + cmd };
  }
}

// No command waits for ever: one that outlasts its time answers a fault
// naming what the page's thread was doing then.
const limitMs = (cmd) => (cmd === "open" || cmd === "reload" ? 90000 : 60000);
async function withinLimit(line) {
  const cmd = line.split(" ")[0];
  let timer;
  const late = new Promise((resolve) => {
    timer = setTimeout(async () => {
      // The look itself needs the page's thread for a moment: bounded too.
      const where = await Promise.race([whereIsThePage(),
        new Promise((r) => setTimeout(() => r("its main thread took no debugger within 10 s"), 10000))]);
      resolve({ ok: false, fault: true,
        error: `the page did not answer "${line.slice(0, 80)}" within ${limitMs(cmd)} ms; ${where}` });
    }, limitMs(cmd));
  });
  try {
    return await Promise.race([run(line), late]);
  } finally {
    clearTimeout(timer);
  }
}

// The script stack of the page's main thread, through the debugger; a
// thread that cannot even be paused is held outside script (a blocking
// request, a modal dialog) or in a loop the debugger cannot enter.
async function whereIsThePage() {
  if (!page) return "no page";
  let session;
  try {
    session = await context.newCDPSession(page);
    await session.send("Debugger.enable");
    const paused = new Promise((resolve) => session.once("Debugger.paused", resolve));
    await session.send("Debugger.pause");
    const got = await Promise.race([paused, new Promise((r) => setTimeout(() => r(null), 5000))]);
    if (!got) return "its main thread cannot be paused (held outside script)";
    const frames = got.callFrames.slice(0, 8).map((f) => f.functionName || "(anonymous)");
    await session.send("Debugger.resume").catch(() => {});
    return "its main thread was in " + frames.join(" < ");
  } catch (e) {
    return "no stack: " + String(e && e.message || e);
  } finally {
    if (session) await session.detach().catch(() => {});
  }
}

const input = createInterface({ input: process.stdin });
for await (const line of input) {
  if (!line.trim()) continue;
  try {
    answer(await withinLimit(line.trim()));
  } catch (e) {
    answer({ ok: false, fault: true, error: String(e && e.message || e) });
  }
  if (line.trim() === "quit") break;
}
if (browser) await browser.close();
