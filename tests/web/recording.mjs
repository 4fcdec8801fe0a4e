// A recorded input file (the game's --replay format: `FRAME down|move|up X Y`, `FRAME button NAME`,
// `FRAME quit`, `#` comments), read for the page driver. The game itself checks the format; this
// reader refuses what it does not know so a test never plays half a file.
import fs from 'node:fs';

export function loadRecording(file) {
  const byFrame = new Map();
  let lastFrame = 0;
  fs.readFileSync(file, 'utf8').split('\n').forEach((raw, index) => {
    const words = raw.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (words.length === 0) return;
    const frame = Number(words[0]);
    const kind = words[1];
    let event;
    if (['down', 'move', 'up'].includes(kind) && words.length === 4)
      event = { kind, x: Number(words[2]), y: Number(words[3]) };
    else if (kind === 'button' && words.length === 3) event = { kind, name: words[2] };
    else if (kind === 'quit' && words.length === 2) event = { kind };
    if (!event || !Number.isInteger(frame) || frame < 1 || Number.isNaN(event.x ?? 0) || Number.isNaN(event.y ?? 0))
      throw new Error(`${file}:${index + 1}: not a recorded input line: ${raw}`);
    lastFrame = Math.max(lastFrame, frame);
    if (!byFrame.has(frame)) byFrame.set(frame, []);
    byFrame.get(frame).push(event);
  });
  return {
    lastFrame,
    eventsAt: (frame) => (byFrame.get(frame) || []).filter((e) => e.kind !== 'quit'),
  };
}
