// The page around the game: the command line from the address, the loading bar, progress
// kept in the browser's storage when the player asks, the notch's safe area, a lost context.
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  const KEEP = "hole.keepProgress";
  const keep = params.has("continue") || localStorage.getItem(KEEP) === "1";
  const output = [];

  // ?headless&script=scripts/demo.script&trace=- becomes --headless --script … --trace -.
  // Only the page's own flags are not the game's.
  const args = [];
  for (const [key, value] of params) {
    if (key === "continue") continue;
    args.push("--" + key);
    if (value !== "") args.push(value);
  }
  if (keep && !params.has("profile")) args.push("--profile", "/profile");

  const keepBox = document.getElementById("keepbox");
  keepBox.checked = keep;
  keepBox.addEventListener("change", () => {
    localStorage.setItem(KEEP, keepBox.checked ? "1" : "0");
    location.reload();
  });
  if (params.has("headless")) document.getElementById("keep").style.display = "none";

  function setProgress(done, total) {
    document.getElementById("fill").style.width = (total ? (100 * done) / total : 0) + "%";
  }

  function insets() {
    const style = getComputedStyle(document.getElementById("insets"));
    return ["Left", "Top", "Right", "Bottom"].map((side) => parseFloat(style["padding" + side]) || 0);
  }

  function syncProfile(populate) {
    return new Promise((resolve) => FS.syncfs(populate, (error) => {
      if (error) console.warn("hole: browser storage:", error);
      resolve();
    }));
  }

  const canvas = document.getElementById("canvas");
  canvas.addEventListener("webglcontextlost", (event) => {
    // Keep the page: the context comes back, and the game reloads where it stands.
    event.preventDefault();
    document.getElementById("lost").style.display = "flex";
    if (Module.pauseMainLoop) Module.pauseMainLoop();
  });
  canvas.addEventListener("webglcontextrestored", () => {
    document.getElementById("lost").style.display = "none";
    if (keep) syncProfile(false).then(() => location.reload());
    else location.reload();
  });

  window.holeOutput = output;
  window.holeExit = null;
  window.Module = {
    arguments: args,
    canvas: canvas,
    print: (line) => { output.push(line); console.log(line); },
    printErr: (line) => { output.push(line); console.warn(line); },
    setStatus: (text) => {
      const match = text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
      if (match) setProgress(parseInt(match[1], 10), parseInt(match[3], 10));
      document.getElementById("status").textContent = text ? text.replace(/\(.*\)/, "").trim() || "Loading…" : "";
    },
    preRun: [() => {
      if (!keep) return;
      FS.mkdir("/profile");
      FS.mount(IDBFS, {}, "/profile");
      addRunDependency("profile");
      syncProfile(true).then(() => removeRunDependency("profile"));
      // What the game saves reaches the browser's storage soon after, and when the page hides.
      setInterval(() => syncProfile(false), 2000);
      document.addEventListener("visibilitychange", () => { if (document.hidden) syncProfile(false); });
    }],
    onRuntimeInitialized: () => {
      document.getElementById("loading").style.display = "none";
      // In canvas pixels, which may be more than CSS pixels on a sharp screen.
      const report = () => Module._hole_set_safe_area &&
        Module._hole_set_safe_area(...insets().map((v) => (v * canvas.width) / Math.max(1, canvas.clientWidth)));
      report();
      addEventListener("resize", report);
      addEventListener("orientationchange", report);
    },
    onExit: (status) => { window.holeExit = status; if (keep) syncProfile(false); },
    quit: (status, toThrow) => {
      window.holeExit = status;
      if (toThrow && status !== 0) console.warn("hole: " + (toThrow.message || toThrow));
    },
  };
})();
