// The page's Export and Import of lessons (the file's format is
// lessons_file.js).
import { exportLessons, parseExport } from './lessons_file.js';

const message = (e) => String(e && e.message ? e.message : e);

// Lessons from an export file: all of them, or (when the file is not ours
// or is damaged) none. Returns the message for the page.
export async function importLessons(edition, bytes) {
  let files;
  try {
    files = await parseExport(bytes);
  } catch (e) {
    return 'رُفض الملف: ' + message(e) + ' / The file was refused: ' + message(e);
  }
  try {
    await edition.importFiles(files);
  } catch (e) {
    return 'لم يحفظ المتصفح الدروس / The browser did not store the lessons: ' + message(e);
  }
  return 'استوردت الدروس (' + files.size + ' ملفات) / Lessons imported (' + files.size + ' files).';
}

// The lessons as stored now (another tab may have added some).
export async function exportedLessons(edition) {
  await edition.serial(() => edition.refresh());
  return exportLessons(edition.dataFiles());
}

export function attachLessons(edition, page) {
  document.getElementById('export').addEventListener('click', async () => {
    let blob;
    try {
      blob = await exportedLessons(edition);
    } catch (e) {
      page.report('تعذّر تصدير الدروس / The lessons could not be exported: ' + message(e));
      return;
    }
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = 'tellora-lessons.tlx';
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  });
  document.getElementById('import').addEventListener('change', async (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (file) page.report(await importLessons(edition, new Uint8Array(await file.arrayBuffer())));
  });
}
