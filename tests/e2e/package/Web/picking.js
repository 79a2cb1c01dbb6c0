// Picks playlists through the file selector and reports each as a backup file: "picked" with
// what Main.onFileSelected gave and the Base64 content readTextFileAsync answered, then, once the
// test has written "again", "pickedAgain" for a second pick. The test answers each pick.
"use strict";

window.Picking = (() => {
  const kPlaylists = 1;
  let selected = null;
  const answers = {};
  let nextCall = 0;

  window.Main = {
    onFileSelected: (token, filesType, name, extension) => {
      const resolve = selected;
      selected = null;
      if (resolve) resolve({ token, filesType, name, extension });
    },
  };
  window.Platform = {
    appManager: {
      onDispatchFunctionResult: (callID, result) => {
        const resolve = answers[callID];
        delete answers[callID];
        if (resolve) resolve(typeof result === "string" ? JSON.parse(result) : result);
      },
    },
  };

  const pick = () => new Promise((resolve) => {
    selected = resolve;
    WebInterface.openFileSelector("Playlist", kPlaylists);
  });
  const read = (token) => new Promise((resolve) => {
    const callID = `read${++nextCall}`;
    answers[callID] = resolve;
    WebInterface.readTextFileAsync(callID, JSON.stringify({ filePath: token }));
  });

  return async (write, waitFor) => {
    const first = await pick();
    first.read = await read(first.token);
    write("picked", first);
    await waitFor("again");
    write("pickedAgain", await pick());
  };
})();
