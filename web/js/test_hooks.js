// What the browser tests and the benchmark reach from outside the page: the
// running edition as window.tellora (its runs, files and events, and its
// loudspeaker as tellora.speaker) and the page's pure parts as
// window.telloraInternals.
import { keystrokeFor } from './input.js';
import { exportBytes, exportLessons, parseExport } from './lessons_file.js';
import { importLessons } from './lessons_ui.js';

export function exposeForTests(edition, speaker) {
  window.tellora = edition;
  edition.speaker = speaker;
  edition.importLessons = (bytes) => importLessons(edition, bytes);
  window.telloraInternals = { keystrokeFor, exportBytes, exportLessons, parseExport };
}
