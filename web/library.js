// The module's side of the bridge to the page (platform/web/bridge.h). The
// page passes its host object as Module.host when it starts an instance.
mergeInto(LibraryManager.library, {
  // Resumes the program; a program that ends there (its exit unwinds the
  // stack) has ended, which is no error of the page. Any other failure
  // ends the run, and the page says so.
  $tellora_resume: function (wakeUp, value) {
    try {
      wakeUp(value);
    } catch (e) {
      if (!(e && e.name === 'ExitStatus')) Module.host.failed(e);
    }
  },
  $tellora_waits: [],
  $tellora_check_waits__deps: ['$tellora_waits', '$tellora_resume'],
  $tellora_check_waits: function () {
    for (var i = tellora_waits.length - 1; i >= 0; i--) {
      var w = tellora_waits[i];
      if (w.word && HEAPU32[w.word >> 2] !== w.expected) {
        tellora_waits.splice(i, 1);
        if (w.timer) clearTimeout(w.timer);
        // Never from inside a call into the module (an input handler's):
        // the program resumes once that call has returned.
        Promise.resolve().then(function () { tellora_resume(w.wakeUp); });
      }
    }
  },

  tellora_wait_word__deps: ['$tellora_waits', '$tellora_check_waits', '$tellora_resume'],
  tellora_wait_word: function (word, expected, timeout_ms) {
    return Asyncify.handleSleep(function (wakeUp) {
      if (word && HEAPU32[word >> 2] !== expected) return wakeUp();
      var w = { word: word, expected: expected, wakeUp: wakeUp, timer: 0 };
      var done = function () {
        var i = tellora_waits.indexOf(w);
        if (i >= 0) tellora_waits.splice(i, 1);
        tellora_resume(wakeUp);
      };
      if (timeout_ms >= 4) {
        // A timer ends late rather than early; the caller waits out the
        // rest in short turns.
        w.timer = setTimeout(done, timeout_ms - 1);
      } else if (timeout_ms >= 0) {
        // A short wait gives the browser one turn: a message, which (unlike
        // a timer) browsers do not hold back to 4 ms.
        if (!Module.telloraChannel) {
          Module.telloraChannel = new MessageChannel();
          Module.telloraSoon = [];
          Module.telloraChannel.port1.onmessage = function () {
            var f = Module.telloraSoon.shift();
            if (f) f();
          };
        }
        Module.telloraSoon.push(done);
        Module.telloraChannel.port2.postMessage(0);
      }
      tellora_waits.push(w);
      Module.host.yielded();
    });
  },

  tellora_wake__deps: ['$tellora_check_waits'],
  tellora_wake: function () {
    tellora_check_waits();
  },

  tellora_machine_restore: function (block, size) {
    var saved = Module.host.machine;
    if (!saved || saved.length !== size) return 0;
    HEAPU8.set(saved, block);
    return 1;
  },

  tellora_machine_at: function (block, size) {
    Module.host.attached(block, size);
  },

  tellora_exec: function (path, argc, argv) {
    var args = [];
    for (var i = 0; i < argc; i++) args.push(UTF8ToString(HEAPU32[(argv >> 2) + i]));
    Module.host.exec(UTF8ToString(path), args);
  },

  tellora_persist__deps: ['$tellora_resume'],
  tellora_persist: function (error, error_size) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module.host.persist(Module.FS).then(function () {
        tellora_resume(wakeUp, 0);
      }, function (e) {
        stringToUTF8(String(e && e.message ? e.message : e), error, error_size);
        tellora_resume(wakeUp, 1);
      });
    });
  },

  tellora_real_input: function () {
    return Module.host.realInput ? 1 : 0;
  },

  tellora_request_input: function (kind, name, x, y, buttons) {
    Module.host.requestInput({ kind: UTF8ToString(kind), name: UTF8ToString(name), x: x, y: y, buttons: buttons });
  },
});
