// Checks the web version in headless Chromium: the demo script played in the page writes the
// native headless trace byte for byte, and the game plays at a phone's size with touch.
// Usage: node page_check.js SITE_DIR OUT_DIR (OUT_DIR holds native.jsonl; pictures go there).
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");
const { execSync, spawn } = require("child_process");
const puppeteer = require("puppeteer-core");

const [site, out] = process.argv.slice(2);
// What a first visit may send, compressed, before the game plays.
const firstVisitBytes = 2.5e6;

function fail(message) {
  console.error("web check: " + message);
  process.exit(1);
}

// The site as scripts/web serves it (precompressed files, MIME types), on a free port.
function serve() {
  const server = spawn("python3", [path.join(__dirname, "../../scripts/web-serve"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let said = "";
    server.stdout.on("data", (chunk) => {
      said += chunk;
      const match = said.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (match) resolve({ server, base: match[0] });
    });
    server.on("exit", (status) => reject(new Error(`the site's server ended (status ${status}): ${said}`)));
  });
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

// Waits for `count` of the page's animation frames: the game steps once in each.
function browserFrames(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const frame = () => (--n <= 0 ? resolve() : requestAnimationFrame(frame));
    requestAnimationFrame(frame);
  }), count);
}

// The bytes a page's loads took on the wire, counted from now.
async function countTransfer(page) {
  const client = await page.createCDPSession();
  await client.send("Network.enable");
  const counted = { bytes: 0 };
  client.on("Network.loadingFinished", (event) => { counted.bytes += event.encodedDataLength; });
  return counted;
}

// Makes the page hidden or visible again as a switch of tabs does, for its own listeners.
function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// What the game's last frame drew, as it tells the page (window.holeDrawn).
const drawn = (page) => page.evaluate(() => window.holeDrawn);

// A finger's tap on the pause button, where the game says it is: the pause menu opens and
// the game holds still behind it.
async function tapPauseButton(page) {
  const [x, y, width, height] = (await drawn(page)).pauseButton;
  await page.touchscreen.tap(Math.round(x + width / 2), Math.round(y + height / 2));
  await waitFor(page, () => window.holeDrawn.paused, 10, "the pause menu after a tap on the pause button");
  const lines = await page.evaluate(() => window.holeOutput.length);
  await browserFrames(page, 60);
  if ((await page.evaluate(() => window.holeOutput.length)) !== lines) fail("the game ran on after the pause button's tap");
}

// Buttons a finger can hit and text an eye can read, in CSS pixels, on what shows now.
async function checkSizes(page, what) {
  const { smallestButton, smallestText } = await drawn(page);
  if (!(smallestButton >= 44)) fail(`${what}: a button only ${smallestButton} CSS px across (at least 44)`);
  if (!(smallestText >= 12)) fail(`${what}: text only ${smallestText} CSS px tall (at least 12)`);
  console.log(`web check: ${what}: the smallest button ${smallestButton.toFixed(1)} CSS px, the smallest text ${smallestText.toFixed(1)} CSS px`);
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
  const { server, base } = await serve();
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium(), args, userDataDir: fs.mkdtempSync(path.join(out, "profile-")) });
  try {
    // 1. The demo, headless in the page, from a shared link (the address carries a social
    // app's parameters): the same trace as the native run, the site sent compressed.
    const page = await browser.newPage();
    page.on("pageerror", (error) => fail("page error: " + error.message));
    const transfer = await countTransfer(page);
    await page.goto(base + "?headless&script=scripts/demo.script&trace=-&fbclid=IwAR0abc&utm_source=share");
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
    if (transfer.bytes > firstVisitBytes) fail(`the first visit took ${transfer.bytes} bytes on the wire (at most ${firstVisitBytes})`);
    console.log(`web check: the first visit took ${(transfer.bytes / 1e6).toFixed(2)} MB on the wire`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.close();

    // 2. A bad option in the address says so on the page, with a way to play normally.
    const bad = await browser.newPage();
    await bad.goto(base + "?levels=abc");
    await waitFor(bad, () => getComputedStyle(document.getElementById("error")).display !== "none", 60, "the bad option's message");
    const message = await bad.evaluate(() => document.getElementById("error-text").textContent);
    if (!message.includes("--levels")) fail(`the page shows "${message}" for ?levels=abc`);
    console.log(`web check: ?levels=abc shows "${message}" and a link to play normally`);
    await bad.close();

    // 3. A phone, portrait, with touch: the whole loop of a level. Frames of a fixed 1/20 s
    // keep the game's clock independent of the software renderer's pace.
    const phone = await browser.newPage();
    phone.on("pageerror", (error) => fail("page error: " + error.message));
    await phone.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
                          userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
    await phone.goto(base + "?trace=-&trace-labels&fixed-dt=0.05");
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
    // A hidden page stands still and is silent, and comes back to the pause menu.
    await setHidden(phone, true);
    const linesWhenHidden = await phone.evaluate(() => window.holeOutput.length);
    await browserFrames(phone, 60);
    const hiddenState = await phone.evaluate(() => ({ lines: window.holeOutput.length,
                                                      audio: Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state }));
    if (hiddenState.lines !== linesWhenHidden) fail("the game ran on while the page was hidden");
    if (hiddenState.audio && hiddenState.audio !== "suspended") fail(`the sound plays on while hidden (${hiddenState.audio})`);
    await setHidden(phone, false);
    await browserFrames(phone, 5);
    await phone.screenshot({ path: path.join(out, "phone-back-paused.png") });
    await browserFrames(phone, 60);
    if ((await phone.evaluate(() => window.holeOutput.length)) !== linesWhenHidden) fail("the game ran on behind the pause menu");
    // RESUME is the panel's first button.
    async function resume() {
      const lines = await phone.evaluate(() => window.holeOutput.length);
      for (let y = 0.2; y < 0.6 && (await phone.evaluate(() => window.holeOutput.length)) === lines; y += 0.02) {
        await phone.touchscreen.tap(195, Math.round(844 * y));
        await browserFrames(phone, 30);
      }
      if ((await phone.evaluate(() => window.holeOutput.length)) === lines) fail("RESUME did not resume the level");
    }
    await resume();
    console.log("web check: a hidden page stood still and silent and came back to the pause menu");
    await tapPauseButton(phone);
    await checkSizes(phone, "the portrait pause menu");
    await phone.screenshot({ path: path.join(out, "phone-paused.png") });
    await resume();
    console.log("web check: a tap on the pause button opened the pause menu and the level stood still");
    // With the scene's pixel ratio down to one, the UI keeps the canvas's two.
    await phone.evaluate(() => window.holePinSceneRatio(1));
    // The governor may have stepped the scene down part of the way already: wait for a frame at one.
    await waitFor(phone, () => window.holeDrawn.scene[0] === document.getElementById("canvas").clientWidth, 10,
                  "a scene drawn at one device pixel per CSS pixel");
    const ratios = await phone.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return { drawn: window.holeDrawn, canvas: [canvas.width, canvas.height], css: [canvas.clientWidth, canvas.clientHeight],
               ui: window.holePixelRatio() };
    });
    if (ratios.ui !== 2 || ratios.canvas[0] !== ratios.css[0] * 2 || ratios.drawn.framebuffer[0] !== ratios.canvas[0] ||
        ratios.drawn.framebuffer[1] !== ratios.canvas[1])
      fail(`the UI is not drawn at two device pixels per CSS pixel: ${JSON.stringify(ratios)}`);
    if (ratios.drawn.scene[0] !== ratios.css[0] || ratios.drawn.scene[1] !== ratios.css[1])
      fail(`the scene is not drawn at one device pixel per CSS pixel: ${JSON.stringify(ratios)}`);
    await phone.screenshot({ path: path.join(out, "phone-scene-ratio-1.png") });
    checkPicture(path.join(out, "phone-scene-ratio-1.png"));
    console.log(`web check: the scene at ${ratios.drawn.scene.join("×")} px under the UI at ${ratios.drawn.framebuffer.join("×")} px`);
    // A lost GL context keeps the level going, and the picture comes back with the context.
    await phone.evaluate(() => {
      window.holeSamePage = true;
      window.holeLoseContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
      window.holeLoseContext.loseContext();
    });
    await browserFrames(phone, 10);
    await phone.evaluate(() => window.holeLoseContext.restoreContext());
    const linesAtRestore = await phone.evaluate(() => window.holeOutput.length);
    await waitFor(phone, (n) => window.holeOutput.length > n, 30, "the level to go on after a lost context", linesAtRestore);
    await browserFrames(phone, 10);
    if (!(await phone.evaluate(() => window.holeSamePage && window.holeExit === null))) fail("a lost context reloaded or ended the game");
    await phone.screenshot({ path: path.join(out, "phone-context-restored.png") });
    checkPicture(path.join(out, "phone-context-restored.png"));
    console.log("web check: a lost GL context came back with the level going on");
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
    await phone.screenshot({ path: path.join(out, "phone-level-end.png") });
    checkPicture(path.join(out, "phone-level-end.png"));
    // The level is won or failed by how much the circles swallowed: the end card's button loads
    // the next level or the same one again. (The first level's loading is traced too: the one
    // after the end is asked for.)
    const won = '"NewState":"LoadingLevel","OldState":"Success"', failed = '"NewState":"LoadingLevel","OldState":"Fail"';
    for (let y = 0.45; y < 0.97 && !(await traced(won)) && !(await traced(failed)); y += 0.02) {
      await phone.touchscreen.tap(195, Math.round(844 * y));
      await new Promise((r) => setTimeout(r, 300));
    }
    await waitFor(phone, (answers) => window.holeOutput.some((l) => answers.some((a) => l.includes(a))), 5,
                  "a tap on the end card's button", [won, failed]);
    const outcome = (await traced(won)) ? "next level" : "try again";
    console.log(`web check: a whole level played on the phone with touch: play, collect, pour, ${outcome}`);

    // 4. "Keep progress" turned on in the pause menu keeps the won level through a reload.
    await waitFor(phone, (text) => window.holeOutput.filter((l) => l.includes(text)).length >= 2, 60, "the next level's menu",
                  '"NewState":"MainMenu","OldState":"LevelLoadingComplete"');
    await phone.keyboard.press("Escape");
    for (let y = 0.8; y > 0.3 && !(await phone.evaluate(() => window.holeKeepsProgress())); y -= 0.02) {
      await phone.touchscreen.tap(195, Math.round(844 * y));
      await browserFrames(phone, 10);
    }
    if (!(await phone.evaluate(() => window.holeKeepsProgress()))) fail("no keep-progress toggle in the pause menu");
    await phone.screenshot({ path: path.join(out, "phone-keep-progress.png") });
    await waitFor(phone, () => new Promise((resolve) => FS.syncfs(false, () => resolve(true))), 10, "the browser's storage");
    await phone.reload();
    await waitTraced('"kind":"progress"', 60, "the kept progress after a reload");
    const progress = JSON.parse(await phone.evaluate(() => window.holeOutput.find((l) => l.includes('"kind":"progress"'))));
    // A won level counts as played; a failed one keeps its money.
    if (!(progress.LevelsPlayed >= 1 || progress.Money > 0)) fail(`the reloaded page kept no progress: ${JSON.stringify(progress)}`);
    console.log(`web check: progress kept through a reload (levels played ${progress.LevelsPlayed}, money ${progress.Money})`);
    await phone.close();

    // 5. A landscape phone: the UI large enough for a finger and an eye, in the menu, the
    // level and the pause menu, with the UI at two device pixels per CSS pixel.
    const wide = await browser.newPage();
    wide.on("pageerror", (error) => fail("page error: " + error.message));
    await wide.emulate({ viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                         userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
    await wide.goto(base + "?trace=-&trace-labels&fixed-dt=0.05");
    const wideTraced = (text) => wide.evaluate((t) => window.holeOutput.some((l) => l.includes(t)), text);
    await waitFor(wide, () => window.holeOutput.some((l) => l.includes('"NewState":"MainMenu"')) && window.holeDrawn, 120, "the landscape menu");
    await browserFrames(wide, 40);
    await checkSizes(wide, "the landscape menu");
    const wideCanvas = await wide.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return [canvas.width, canvas.height, window.holeDrawn.framebuffer[0]];
    });
    if (wideCanvas[0] !== 844 * 2 || wideCanvas[1] !== 390 * 2 || wideCanvas[2] !== wideCanvas[0])
      fail(`the landscape canvas is ${wideCanvas.join("×")}, not 1688×780`);
    await wide.screenshot({ path: path.join(out, "landscape-menu.png") });
    checkPicture(path.join(out, "landscape-menu.png"));
    for (let y = 0.5; y < 0.99 && !(await wideTraced('"phase":"Collect"')); y += 0.02) {
      await wide.touchscreen.tap(422, Math.round(390 * y));
      await new Promise((r) => setTimeout(r, 300));
    }
    if (!(await wideTraced('"phase":"Collect"'))) fail("no PLAY button answered in landscape");
    await browserFrames(wide, 40);
    await checkSizes(wide, "the landscape level");
    await wide.screenshot({ path: path.join(out, "landscape-collect.png") });
    checkPicture(path.join(out, "landscape-collect.png"));
    await tapPauseButton(wide);
    await browserFrames(wide, 5);
    await checkSizes(wide, "the landscape pause menu");
    await wide.screenshot({ path: path.join(out, "landscape-paused.png") });
    console.log("web check: a landscape phone's pause button paused the level");
    await wide.close();

    // 6. Offline: with the server gone, the game starts from the service worker's copy.
    server.kill();
    await new Promise((resolve) => server.on("exit", resolve));
    const offline = await browser.newPage();
    offline.on("pageerror", (error) => fail("page error offline: " + error.message));
    await offline.goto(base + "?trace=-");
    await waitFor(offline, () => window.holeOutput.some((l) => l.includes('"NewState":"MainMenu"')), 60, "the menu offline");
    console.log("web check: the game starts offline after one visit");
  } finally {
    await browser.close();
    server.kill();
  }
}

function lineCount(text) {
  return text.split("\n").filter(Boolean).length;
}

main().catch((error) => fail(error.stack || String(error)));
