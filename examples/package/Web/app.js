// The example web application: finds the three native objects, tells the host it is loaded,
// plays the sample clip into player 1's video view, and shows what the native side calls back.
// Its buttons walk the native roads: play and stop, the track lists, recording the playing
// stream, and picking a playlist (read back as text) or a media file (played by its token).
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
    if (fileType === 1) {
      native.web.readTextFileAsync("playlist", JSON.stringify({ filePath: token }));
    } else {
      document.getElementById("url").value = token;
      play();
    }
  },
};

// The entries of an M3U playlist: each non-comment line, with the title of its #EXTINF line.
const parsePlaylist = (text) => {
  const entries = [];
  let title = null;
  for (const raw of text.split(/\r?\n/)) {
    const line = raw.trim();
    if (line.startsWith("#EXTINF")) title = line.substring(line.indexOf(",") + 1).trim() || null;
    else if (line && !line.startsWith("#")) {
      entries.push({ title: title || line, url: line });
      title = null;
    }
  }
  return entries;
};

const showPlaylist = (entries) => {
  const list = document.getElementById("playlist");
  list.replaceChildren();
  for (const entry of entries) {
    const item = document.createElement("li");
    const button = document.createElement("button");
    button.textContent = entry.title;
    button.onclick = () => {
      document.getElementById("url").value = entry.url;
      play();
    };
    item.appendChild(button);
    list.appendChild(item);
  }
};

// Base64 of UTF-8 bytes back to text.
const decodeBase64 = (base64) => new TextDecoder().decode(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));

// Called by the web-interface object with the answer of an asynchronous request.
window.Platform = {
  appManager: {
    onDispatchFunctionResult(callId, json) {
      const result = JSON.parse(json);
      const text = result.content64 ? decodeBase64(result.content64) : "";
      log(`${callId}: ${result.status} ${result.errorMessage || ""} ${text.split("\n").length} lines`);
      if (callId === "playlist" && result.status === 0) showPlaylist(parsePlaylist(text));
    },
  },
};

// Where the page's player area is, in page units: the video view is placed under it.
const placePlayer = () => {
  const area = document.getElementById("player-area").getBoundingClientRect();
  native.player.setDisplayRect(area.left, area.top, area.width, area.height, false);
};

const play = () => {
  placePlayer();
  native.player.play(document.getElementById("url").value, 0);
};

// A track list is "" when there is none, else a JSON array.
const describeTracks = (kind, json) => {
  if (!json) return `${kind}: none`;
  return `${kind}: ` + JSON.parse(json).map((t) => JSON.stringify(t)).join(", ");
};

let recording = false;
const setRecording = (on) => {
  recording = on;
  document.getElementById("record").textContent = on ? "Stop recording" : "Start recording";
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
  document.getElementById("play").onclick = play;
  document.getElementById("pause").onclick = () => native.player.pause();
  document.getElementById("resume").onclick = () => native.player.resume();
  // Stopping also ends a recording; the finished file is moved to the public recordings folder.
  document.getElementById("stop").onclick = () => {
    native.player.stop();
    setRecording(false);
  };
  document.getElementById("tracks").onclick = () => {
    log(describeTracks("video", native.player.getVideoTracks()));
    log(describeTracks("audio", native.player.getAudioTracks()));
    log(describeTracks("subtitles", native.player.getSubtitleTracks()));
  };
  document.getElementById("record").onclick = () => {
    if (recording) native.player.stopRecording();
    else native.player.startRecording("example");
    setRecording(!recording);
  };
  document.getElementById("recordings").onclick = () => {
    const list = native.web.getRecordedFiles();
    log(`recordings: ${list || "none"}`);
  };
  document.getElementById("open").onclick = () => native.web.openFileSelector("Open a playlist", 1);
  document.getElementById("open-media").onclick = () => native.web.openFileSelector("Open a media file", 0);
  document.getElementById("background").onclick = () => {
    background = (background + 1) % backgrounds.length;
    native.web.setBackground("", backgrounds[background]);
  };
  window.addEventListener("resize", placePlayer);
  native.web.onAppLoaded(location.href);
  play();
};

start();
