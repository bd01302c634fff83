// The page around the game: the game's options from the address, the loading bar, progress
// kept in the browser's storage when the player asks, the notch's safe area, a hidden page, a
// lost context, and the offline cache.
"use strict";

(function () {
  // The address's parameters that are the game's options (README: "The web version").
  // Others, such as the fbclid or utm_source that shared links carry, are not the game's.
  const GAME_OPTIONS = ["headless", "seconds", "fixed-dt", "seed", "script", "trace", "summary", "scene", "screen",
                        "simulate-device", "mute", "levels", "bot", "bot-skill", "trace-labels", "trace-state", "new-game"];
  const KEEP = "hole.keepProgress";
  const PROFILE = "/profile";
  const params = new URLSearchParams(location.search);
  // ?continue sets the first state only; the pause menu's toggle decides from then on.
  const stored = localStorage.getItem(KEEP);
  let keep = stored === null ? params.has("continue") : stored === "1";
  const output = [];

  // ?headless&script=scripts/demo.script&trace=- becomes --headless --script … --trace -.
  const args = [];
  for (const [key, value] of params) {
    if (!GAME_OPTIONS.includes(key)) continue;
    args.push("--" + key);
    if (value !== "") args.push(value);
  }
  // A played game keeps its progress in the page's folder, which reaches the browser's storage
  // only while the player keeps it; a headless run is the native one's (no progress kept).
  const played = !params.has("headless");
  if (played) args.push("--profile", PROFILE);

  const $ = (id) => document.getElementById(id);

  // The canvas's device pixels per CSS pixel: at most two (a phone's sharper screens cost its
  // GPU, or a software one, more pixels than the eye gains). The game reads it through the
  // browser's own property. The UI is drawn at that ratio always; the 3D scene's own ratio is
  // stepped down towards one while frames run longer than a 30 fps budget and back up when
  // they have room (the game draws the scene with fewer pixels and stretches it).
  const MOST_PIXELS_PER_CSS_PIXEL = 2, FEWEST_PIXELS_PER_CSS_PIXEL = 1, RATIO_STEP = 0.25;
  const BUDGET_MS = 1000 / 30, FRAMES_MEASURED = 45;
  const screenRatio = window.devicePixelRatio || 1;
  const pixelRatio = Math.min(screenRatio, MOST_PIXELS_PER_CSS_PIXEL);
  let sceneRatio = pixelRatio, sceneRatioPinned = false;
  Object.defineProperty(window, "devicePixelRatio", { configurable: true, get: () => pixelRatio });
  function setSceneRatio(ratio) {
    sceneRatio = ratio;
    if (Module._hole_set_scene_scale) Module._hole_set_scene_scale(sceneRatio / pixelRatio);
  }
  function adaptSceneRatio() {
    let last = performance.now(), frames = 0, total = 0;
    const frame = (now) => {
      total += now - last;
      last = now;
      if (++frames === FRAMES_MEASURED) {
        const mean = total / frames;
        const lowest = Math.min(pixelRatio, FEWEST_PIXELS_PER_CSS_PIXEL);
        const next = mean > BUDGET_MS ? Math.max(lowest, sceneRatio - RATIO_STEP)
                   : mean < (BUDGET_MS * 2) / 3 ? Math.min(pixelRatio, sceneRatio + RATIO_STEP) : sceneRatio;
        frames = total = 0;
        if (next !== sceneRatio && !sceneRatioPinned) setSceneRatio(next);
      }
      // A hidden page gets no frames: the first one back is not counted as long.
      if (!document.hidden) requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
    document.addEventListener("visibilitychange", () => {
      if (document.hidden) return;
      last = performance.now();
      frames = total = 0;
      requestAnimationFrame(frame);
    });
  }
  // The ratios in force, and a fixed scene ratio from now on (for checks and measurements).
  window.holePixelRatio = () => pixelRatio;
  window.holeSceneRatio = () => sceneRatio;
  window.holePinSceneRatio = (ratio) => {
    sceneRatioPinned = true;
    setSceneRatio(Math.min(pixelRatio, Math.max(FEWEST_PIXELS_PER_CSS_PIXEL, ratio)));
  };

  // The loading bar covers the program and the data, each by its share of the bytes.
  const loads = { wasm: [0, 0], data: [0, 0] };
  function showProgress() {
    const done = loads.wasm[0] + loads.data[0], total = loads.wasm[1] + loads.data[1];
    $("fill").style.width = (total ? Math.min(100, (100 * done) / total) : 0) + "%";
  }

  function insets() {
    const style = getComputedStyle($("insets"));
    return ["Left", "Top", "Right", "Bottom"].map((side) => parseFloat(style["padding" + side]) || 0);
  }

  function syncProfile(populate) {
    return new Promise((resolve) => FS.syncfs(populate, (error) => {
      if (error) console.warn("hole: browser storage:", error);
      resolve();
    }));
  }

  // The pause menu's "keep my progress": on, what the game saved so far goes to the browser's
  // storage at once; off, the stored copy is deleted (the running game keeps its own).
  function setKeep(on) {
    keep = on;
    localStorage.setItem(KEEP, on ? "1" : "0");
    if (on) syncProfile(false);
    else indexedDB.deleteDatabase(PROFILE);
  }

  // A game that cannot start (a bad option in the address, a broken download) says why on the
  // page, with a way to play without the address's options.
  function showError(status) {
    // The game's own messages begin with its name; a bad option's is followed by "see hole --help".
    const said = output.filter((line) => !line.startsWith("{"));
    const messages = said.some((line) => line.startsWith("hole:")) ? said.filter((line) => line.startsWith("hole:")) : said;
    $("loading").style.display = "none";
    $("error-text").textContent = messages.length ? messages[messages.length - 1] : `The game stopped (status ${status}).`;
    $("error").style.display = "flex";
  }

  const canvas = $("canvas");
  // A lost GL context: the level goes on, and the game makes its drawing again when the
  // context is back; a browser that does not give it back is said so, with a reload offered.
  const RESTORE_WAIT_MS = 5000;
  let lostTimer = null;
  canvas.addEventListener("webglcontextlost", (event) => {
    event.preventDefault();
    $("lost").style.display = "flex";
    lostTimer = setTimeout(() => {
      $("lost-text").textContent = "The browser did not give the graphics back.";
      $("reload").style.display = "inline-block";
    }, RESTORE_WAIT_MS);
  });
  canvas.addEventListener("webglcontextrestored", () => {
    clearTimeout(lostTimer);
    $("lost").style.display = "none";
    if (Module._hole_context_restored) Module._hole_context_restored();
  });
  $("reload").addEventListener("click", () => (keep && window.FS ? syncProfile(false) : Promise.resolve()).then(() => location.reload()));

  // A hidden page is paused and silent; it comes back to the pause menu.
  document.addEventListener("visibilitychange", () => {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (document.hidden) {
      if (Module._hole_page_hidden) Module._hole_page_hidden();
      if (audio) audio.suspend();
      if (keep && window.FS) syncProfile(false);
    } else if (audio) {
      audio.resume();
    }
  });

  // The program is fetched here rather than by the loader, so that the bar follows it too.
  function instantiateWasm(imports, receive) {
    fetch("hole.wasm").then(async (response) => {
      if (!response.ok) throw new Error(`hole.wasm: ${response.status} ${response.statusText}`);
      loads.wasm[1] = Number(response.headers.get("X-Uncompressed-Length") || response.headers.get("Content-Length")) || 0;
      const reader = response.body.getReader(), parts = [];
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        parts.push(value);
        loads.wasm[0] += value.length;
        loads.wasm[1] = Math.max(loads.wasm[1], loads.wasm[0]);
        showProgress();
      }
      return WebAssembly.instantiate(await new Blob(parts).arrayBuffer(), imports);
    }).then((result) => receive(result.instance, result.module), (error) => {
      output.push("hole: cannot load the game: " + error.message);
      showError(1);
    });
    return {};
  }

  window.holeOutput = output;
  window.holeExit = null;
  window.holeKeepsProgress = () => keep;
  window.holeSetKeepProgress = setKeep;
  window.Module = {
    arguments: args,
    canvas: canvas,
    instantiateWasm: instantiateWasm,
    print: (line) => { output.push(line); console.log(line); },
    printErr: (line) => { output.push(line); console.warn(line); },
    setStatus: (text) => {
      const match = text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
      if (match) {
        loads.data = [parseInt(match[1], 10), parseInt(match[3], 10)];
        showProgress();
      }
      $("status").textContent = text ? text.replace(/\(.*\)/, "").trim() || "Loading…" : "";
    },
    preRun: [() => {
      if (!played) return;
      FS.mkdir(PROFILE);
      FS.mount(IDBFS, {}, PROFILE);
      if (!keep) return;
      addRunDependency("profile");
      syncProfile(true).then(() => removeRunDependency("profile"));
      // What the game saves reaches the browser's storage soon after.
      setInterval(() => { if (keep) syncProfile(false); }, 2000);
    }],
    onRuntimeInitialized: () => {
      $("loading").style.display = "none";
      // In canvas pixels, which may be more than CSS pixels on a sharp screen.
      const report = () => Module._hole_set_safe_area &&
        Module._hole_set_safe_area(...insets().map((v) => (v * canvas.width) / Math.max(1, canvas.clientWidth)));
      report();
      addEventListener("resize", report);
      addEventListener("orientationchange", report);
      if (played) adaptSceneRatio();
    },
    onExit: (status) => {
      window.holeExit = status;
      if (keep) syncProfile(false);
      if (status !== 0) showError(status);
    },
    quit: (status, toThrow) => {
      window.holeExit = status;
      if (toThrow && status !== 0) console.warn("hole: " + (toThrow.message || toThrow));
      if (status !== 0) showError(status);
    },
  };

  // After one visit the game starts without a network.
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch((error) => console.warn("hole: offline cache:", error)));
  }
})();
