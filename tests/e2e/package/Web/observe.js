// Reports what the page sees of the host, as a backup file the test reads. The test writes
// launch.js beside it: { tag, waitForGo, exit, fetches: [address...], playback, picking }; with
// playback the page plays instead (playback.js), with picking it picks files (picking.js).
"use strict";

const launch = window.Launch;
const web = window.WebInterface;
const report = {};

const write = (name, value) => web.writeBackupFile(name, JSON.stringify(value));

// What a frame of another origin, and a frame of the package, find of the objects.
const frameFindings = () => new Promise((resolve) => {
  const found = {};
  const frames = {
    foreign: "data:text/html,<script>parent.postMessage({frame:'foreign',seen:[typeof WebInterface,typeof PlayerInterface1,typeof PlayerInterface2].join(',')},'*')</script>",
    package: "frame.html",
  };
  window.addEventListener("message", (event) => {
    found[event.data.frame] = event.data.seen;
    if (Object.keys(found).length === Object.keys(frames).length) resolve(found);
  });
  for (const source of Object.values(frames)) {
    const frame = document.createElement("iframe");
    frame.src = source;
    frame.style.display = "none";
    document.body.appendChild(frame);
  }
});

const fetched = async (address) => {
  try {
    const response = await fetch(address);
    return response.ok ? "served: " + (await response.text()) : "status " + response.status;
  } catch (error) {
    return "refused";
  }
};

// Resolves once the test has written the backup file of that name.
const waitFor = (name) => new Promise((resolve) => {
  const poll = setInterval(() => {
    if (web.readBackupFile(name + ".tessaryBAK")) {
      clearInterval(poll);
      resolve();
    }
  }, 50);
});

const run = async () => {
  report.objects = [typeof web, typeof window.PlayerInterface1, typeof window.PlayerInterface2].join(",");
  report.loadedBefore = web.isAppLoaded();
  report.deviceId = web.getDeviceID();
  report.deviceIdAgain = web.getDeviceID();
  report.playerAnswers = [PlayerInterface1.getDurationMS(), PlayerInterface2.getVideoWidth(), PlayerInterface2.getCastDeviceName()]
    .map((value) => typeof value).join(",");
  report.storedBefore = localStorage.getItem("kept");
  localStorage.setItem("kept", "from launch " + launch.tag);
  if (launch.waitForGo) {
    write("waiting", report);
    await waitFor("go");
  }
  web.onAppLoaded(location.href);
  report.loadedAfter = web.isAppLoaded();
  if (launch.playback) {
    await window.Playback(launch.playback, write, waitFor);
    return;
  }
  if (launch.picking) {
    await window.Picking(write, waitFor);
    return;
  }
  report.frames = await frameFindings();
  report.fetches = {};
  for (const address of launch.fetches) report.fetches[address] = await fetched(address);
  write("report", report);
  if (launch.exit) web.terminateApp();
};

run().catch((error) => write("report", { error: String(error) }));
