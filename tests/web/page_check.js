// Checks the web version in headless Chromium: the demo script played in the page writes the
// native headless trace byte for byte, and the game plays at a phone's size with touch.
// Usage: node page_check.js SITE_DIR OUT_DIR (OUT_DIR holds native.jsonl; pictures go there).
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");
const { execSync } = require("child_process");
const puppeteer = require("puppeteer-core");

const [site, out] = process.argv.slice(2);
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

function fail(message) {
  console.error("web check: " + message);
  process.exit(1);
}

function serve() {
  const server = http.createServer((request, response) => {
    const root = path.resolve(site);
    const file = path.join(root, decodeURIComponent(new URL(request.url, "http://x").pathname).replace(/^\/$/, "/index.html"));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execSync(`command -v ${name}`, { encoding: "utf8" }).trim();
    } catch (_) { /* next */ }
  }
  fail("no Chromium on PATH (set CHROMIUM)");
}

// The RGBA pixels of a PNG (8-bit RGB or RGBA, as Chromium writes them).
function decodePng(buffer) {
  let offset = 8, width = 0, height = 0, colourType = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString("ascii", offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") [width, height, colourType] = [body.readUInt32BE(0), body.readUInt32BE(4), body[9]];
    if (type === "IDAT") data.push(body);
    offset += 12 + length;
  }
  const channels = colourType === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? row[x - channels] : 0, b = previous[x], c = x >= channels ? previous[x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      row[x] = (row[x] + predictor) & 255;
    }
    for (let x = 0; x < width; ++x)
      for (let k = 0; k < 4; ++k) pixels[(y * width + x) * 4 + k] = k < channels ? row[x * channels + k] : 255;
    previous = row;
  }
  return { width, height, pixels };
}

// A drawn game, not a blank or one-colour page: many colours, the green of the ground among them.
function checkPicture(file) {
  const { width, height, pixels } = decodePng(fs.readFileSync(file));
  const colours = new Set();
  let green = 0;
  for (let i = 0; i < width * height * 4; i += 16) {
    const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
    colours.add((r >> 4) * 256 + (g >> 4) * 16 + (b >> 4));
    if (g > r + 20 && g > b + 20) ++green;
  }
  if (colours.size < 40) fail(`${file}: only ${colours.size} colours: nothing drawn?`);
  if (green < (width * height) / 64) fail(`${file}: no ground in the picture`);
  console.log(`web check: ${file}: ${width}×${height}, ${colours.size} colours`);
}

async function waitFor(page, test, seconds, what, argument) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await page.evaluate(test, argument)) return;
    await new Promise((r) => setTimeout(r, 200));
  }
  fail(`timed out after ${seconds} s waiting for ${what}`);
}

async function main() {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}/`;
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium(), args, userDataDir: fs.mkdtempSync(path.join(out, "profile-")) });
  try {
    // 1. The demo, headless in the page: the same trace as the native run.
    const page = await browser.newPage();
    page.on("pageerror", (error) => fail("page error: " + error.message));
    await page.goto(base + "?headless&script=scripts/demo.script&trace=-");
    await waitFor(page, () => typeof window.holeExit === "number", 300, "the demo to end");
    const status = await page.evaluate(() => window.holeExit);
    const lines = await page.evaluate(() => window.holeOutput);
    const trace = lines.filter((l) => l.startsWith("{")).join("\n") + "\n";
    fs.writeFileSync(path.join(out, "browser.jsonl"), trace);
    const native = fs.readFileSync(path.join(out, "native.jsonl"), "utf8");
    if (status !== 0) fail(`the demo ended with status ${status}: ${lines.filter((l) => !l.startsWith("{")).join(" | ")}`);
    if (trace !== native) {
      const a = trace.split("\n"), b = native.split("\n");
      const at = a.findIndex((line, i) => line !== b[i]);
      fail(`the browser's trace differs from the native one at line ${at + 1}:\n  browser: ${a[at]}\n  native:  ${b[at]}`);
    }
    console.log(`web check: the browser's demo trace equals the native one (${lineCount(native)} lines)`);
    await page.close();

    // 2. A phone, portrait, with touch: the whole loop of a level. Frames of a fixed 1/20 s
    // keep the game's clock independent of the software renderer's pace.
    const phone = await browser.newPage();
    phone.on("pageerror", (error) => fail("page error: " + error.message));
    await phone.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
                          userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
    await phone.goto(base + "?trace=-&fixed-dt=0.05");
    const traced = (text) => phone.evaluate((t) => window.holeOutput.some((l) => l.includes(t)), text);
    const waitTraced = (text, seconds, what) => waitFor(phone, (t) => window.holeOutput.some((l) => l.includes(t)), seconds, what, text);
    await waitFor(phone, () => document.getElementById("loading").style.display === "none", 120, "the page to load");
    await waitTraced('"NewState":"MainMenu"', 60, "the main menu");
    await phone.screenshot({ path: path.join(out, "phone-menu.png") });
    checkPicture(path.join(out, "phone-menu.png"));
    // A button lies somewhere down the middle of the column: tap down it until it answers.
    async function tapDownTheMiddle(answer) {
      for (let y = 0.45; y < 0.97 && !(await traced(answer)); y += 0.02) {
        await phone.touchscreen.tap(195, Math.round(844 * y));
        await new Promise((r) => setTimeout(r, 300));
      }
    }
    await tapDownTheMiddle('"phase":"Collect"');
    await waitTraced('"phase":"Collect"', 5, "a tap on PLAY to start the level");
    // Drag the joystick round in circles until the countdown ends.
    await phone.touchscreen.touchStart(195, 620);
    for (let i = 0; !(await traced('"phase":"CollectEnded"')); ++i) {
      if (i > 4000) fail("the collect phase did not end");
      const angle = i / 25;
      await phone.touchscreen.touchMove(195 + Math.round(60 * Math.cos(angle)), 620 + Math.round(60 * Math.sin(angle)));
      if (i === 40) await phone.screenshot({ path: path.join(out, "phone-collect.png") });
      await new Promise((r) => setTimeout(r, 40));
    }
    await phone.touchscreen.touchEnd();
    checkPicture(path.join(out, "phone-collect.png"));
    if (!(await traced('"type":"ItemSwallowedEvent"'))) fail("the dragged hole swallowed nothing");
    // Pour: hold a finger while the camera is at a truck, until every item is thrown.
    await waitTraced('"phase":"Pour"', 60, "the pour phase");
    while (!(await traced('"phase":"PourEnded"'))) {
      await phone.touchscreen.touchStart(195, 500);
      await new Promise((r) => setTimeout(r, 1500));
      await phone.touchscreen.touchEnd();
      await new Promise((r) => setTimeout(r, 1500));
    }
    await phone.screenshot({ path: path.join(out, "phone-won.png") });
    checkPicture(path.join(out, "phone-won.png"));
    await tapDownTheMiddle('"NewState":"LoadingLevel"');
    await waitTraced('"NewState":"LoadingLevel"', 5, "a tap on the next-level button");
    console.log("web check: a whole level played on the phone with touch: play, collect, pour, next level");
  } finally {
    await browser.close();
    server.close();
  }
}

function lineCount(text) {
  return text.split("\n").filter(Boolean).length;
}

main().catch((error) => fail(error.stack || String(error)));
