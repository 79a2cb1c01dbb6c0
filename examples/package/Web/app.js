// The example web application: finds the three native objects, tells the host it is loaded,
// plays the sample clip into player 1's video view, and shows what the native side calls back.
"use strict";

const log = (text) => {
  const item = document.createElement("li");
  item.textContent = new Date().toISOString().substring(11, 19) + "  " + text;
  const list = document.getElementById("log");
  list.appendChild(item);
  while (list.children.length > 200) list.removeChild(list.firstChild);
  list.scrollTop = list.scrollHeight;
};

const native = {
  web: window.WebInterface,
  player: window.PlayerInterface1,
};

// Called by the players: every call has the player's index first.
window.PlayerGateway = {
  onBuffering(index, percent) { log(`player ${index}: buffering ${percent}%`); },
  onPlaying(index) { log(`player ${index}: playing`); },
  onMetadataReady(index) {
    const p = native.player;
    log(`player ${index}: ${p.getVideoWidth()}x${p.getVideoHeight()}, ${p.getDurationMS()} ms, ` +
        `audio ${p.getAudioTracks() || "none"}`);
  },
  onTimeChange(index, ms) { document.title = `player ${index}: ${Math.round(ms / 1000)} s`; },
  onEnded(index) { log(`player ${index}: ended`); },
  onError(index, reason) { log(`player ${index}: error ${reason}`); },
  onSetStartSeconds(index, seconds) { log(`player ${index}: recording starts at ${seconds} s`); },
};

// Called by the host page after the file picker: a remembered-file token and the file's kind.
window.Main = {
  onFileSelected(token, fileType, name, extension) {
    log(`picked ${name}${extension} (type ${fileType})`);
    if (fileType === 1) native.web.readTextFileAsync("playlist", JSON.stringify({ filePath: token }));
    else document.getElementById("url").value = token;
  },
};

// Called by the web-interface object with the answer of an asynchronous request.
window.Platform = {
  appManager: {
    onDispatchFunctionResult(callId, json) {
      const result = JSON.parse(json);
      const text = result.content64 ? atob(result.content64) : "";
      log(`${callId}: ${result.status} ${result.errorMessage || ""} ${text.split("\n").length} lines`);
    },
  },
};

// Where the page's player area is, in page units: the video view is placed under it.
const placePlayer = () => {
  const area = document.getElementById("player-area").getBoundingClientRect();
  native.player.setDisplayRect(area.left, area.top, area.width, area.height, false);
};

const backgrounds = ["sunset", "ocean"];
let background = 0;

const start = () => {
  if (!native.web || !native.player) {
    document.getElementById("native").textContent =
      "No native objects: open this page in the Tessary host (scripts/run.sh).";
    return;
  }
  document.getElementById("native").textContent =
    `Native objects found: device "${native.web.getDeviceName()}", SDK ${native.web.getSDKVersionValue()}`;
  native.web.synchronizeAppSettings(JSON.stringify({ userAgent: "TessaryExample/1.0", enableHWAcc: false }), true);
  native.web.setBackground("", backgrounds[background]);
  document.getElementById("play").onclick = () => {
    placePlayer();
    native.player.play(document.getElementById("url").value, 0);
  };
  document.getElementById("pause").onclick = () => native.player.pause();
  document.getElementById("resume").onclick = () => native.player.resume();
  document.getElementById("stop").onclick = () => native.player.stop();
  document.getElementById("open").onclick = () => native.web.openFileSelector("Open a playlist", 1);
  document.getElementById("background").onclick = () => {
    background = (background + 1) % backgrounds.length;
    native.web.setBackground("", backgrounds[background]);
  };
  window.addEventListener("resize", placePlayer);
  native.web.onAppLoaded(location.href);
  placePlayer();
  native.player.play(document.getElementById("url").value, 0);
};

start();
