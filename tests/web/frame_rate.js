// Frame rate of the web version as a phone of SIZE device pixels (a pixel ratio of RATIO)
// shows it in headless Chromium's software GL, while the demo script plays: the median and
// the 10 % low of the frames per second over the collect phase's seconds FROM … TO.
// Usage: node frame_rate.js SITE_DIR SIZE RATIO FROM TO   (scripts/web-frame-rate runs it)
"use strict";

const path = require("path");
const { execSync, spawn } = require("child_process");
const puppeteer = require("puppeteer-core");

const [site, size, ratio, from, to] = process.argv.slice(2);
const [width, height] = size.split("x").map(Number);
const pixelRatio = Number(ratio);

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execSync("command -v chromium || command -v chromium-browser", { encoding: "utf8", shell: "/bin/bash" }).trim();
}

async function main() {
  const server = spawn("python3", [path.join(__dirname, "../../scripts/web-serve"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const base = await new Promise((resolve) => server.stdout.on("data", (c) => {
    const match = String(c).match(/http:\/\/127\.0\.0\.1:\d+\//);
    if (match) resolve(match[0]);
  }));
  const args = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync", "--disable-quic"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium(), args });
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: { width: Math.round(width / pixelRatio), height: Math.round(height / pixelRatio),
                                     deviceScaleFactor: pixelRatio, isMobile: true, hasTouch: true },
                         userAgent: "Mozilla/5.0 (Linux; Android 14) Mobile" });
    page.on("console", (m) => { if (m.text().startsWith("scale")) console.error(m.text()); });
    await page.goto(base + "?script=scripts/demo.script&mute");
    const frames = await page.evaluate((from, to) => new Promise((resolve) => {
      const times = [];
      const start = () => {
        const t0 = performance.now();
        const frame = (now) => {
          const s = (now - t0) / 1000;
          if (s >= from) times.push(now);
          if (s < to) requestAnimationFrame(frame);
          else resolve(times);
        };
        requestAnimationFrame(frame);
      };
      const wait = () => (document.getElementById("loading").style.display === "none" ? start() : setTimeout(wait, 50));
      wait();
    }), Number(from), Number(to));
    const fps = frames.slice(1).map((t, i) => 1000 / (t - frames[i])).sort((a, b) => a - b);
    const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    const ratio = await page.evaluate(() => window.holePixelRatio());
    const sceneRatio = await page.evaluate(() => window.holeSceneRatio());
    console.log(JSON.stringify({ canvas, ratio, sceneRatio, frames: fps.length, median: fps[Math.floor(fps.length / 2)], low10: fps[Math.floor(fps.length / 10)] }));
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((error) => { console.error("frame rate: " + (error.stack || error)); process.exit(1); });
