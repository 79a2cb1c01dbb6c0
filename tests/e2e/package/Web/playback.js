// Plays what launch.js asks for through the player objects and reports each stage as a backup
// file: "playing" once every player has called onPlaying, "moved" after player 1's new
// rectangle, "recorded" after a recording's stop. The page is transparent but for one opaque
// cover, so the video views under it show through everywhere else.
"use strict";

window.Playback = (() => {
  const counts = {};
  const pending = [];
  const key = (name, index) => `${name}:${index}`;

  // Every call the players make is counted by name and player index.
  window.PlayerGateway = new Proxy({}, {
    get: (target, name) => (index) => {
      const counted = key(String(name), index);
      counts[counted] = (counts[counted] || 0) + 1;
      for (const waiter of pending.splice(0)) {
        if ((counts[waiter.key] || 0) >= waiter.count) waiter.resolve();
        else pending.push(waiter);
      }
    },
  });

  const count = (name, index) => counts[key(name, index)] || 0;
  const reached = (name, index, wanted = 1) => new Promise((resolve) => {
    if (count(name, index) >= wanted) resolve();
    else pending.push({ key: key(name, index), count: wanted, resolve });
  });
  const player = (index) => (index === 1 ? window.PlayerInterface1 : window.PlayerInterface2);

  const cover = (rect) => {
    const element = document.createElement("div");
    const [left, top, width, height] = rect;
    Object.assign(element.style, {
      position: "absolute", left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px`,
      background: "#ff0000",
    });
    document.body.appendChild(element);
  };

  // The player tells the start seconds, then plays the stream again from them: with the
  // recording output after startRecording, without it (the file closed) after stopRecording.
  const restarted = async (request) => {
    const starts = count("onSetStartSeconds", 1);
    request();
    await reached("onSetStartSeconds", 1, starts + 1);
    const plays = count("onPlaying", 1);
    await reached("onPlaying", 1, plays + 1);
  };

  const record = async () => {
    await restarted(() => PlayerInterface1.startRecording("e2e"));
    const ticks = count("onTimeChange", 1);
    const ends = count("onEnded", 1);
    await Promise.race([reached("onTimeChange", 1, ticks + 4), reached("onEnded", 1, ends + 1)]);
    await restarted(() => PlayerInterface1.stopRecording());
    PlayerInterface1.stop();
  };

  return async (plan, write, waitFor) => {
    document.documentElement.style.background = "transparent";
    document.body.style.background = "transparent";
    if (plan.cover) cover(plan.cover);
    for (const entry of plan.players) {
      player(entry.index).setDisplayRect(...entry.rect, false);
      player(entry.index).play(entry.url, 0);
    }
    for (const entry of plan.players) await reached("onPlaying", entry.index);
    write("playing", { counts });
    if (plan.moveTo) {
      await waitFor("move");
      PlayerInterface1.setDisplayRect(...plan.moveTo, false);
      write("moved", { counts });
    }
    if (plan.record) {
      await record();
      write("recorded", { counts });
    }
  };
})();
