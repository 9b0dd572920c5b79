// Question sets: a .chidon file or a spreadsheet (.csv), picked as a file, named by the address
// (?set=URL, fetched with the page's size limit), carried in the address's fragment (#set=..., the set
// itself compressed, as "copy a link" makes it) or typed in the editor (page_editor.js). The converter,
// a module of its own (chidon-sets.js) loaded the first time a set is opened so that the page's first
// load stays light, checks the set whole and makes the game's files as the native program does. A set
// with problems is listed below the screen in Hebrew, each with its line, and the game goes on with what
// it played; a playable one starts a new game on its files (the pictures stay the page's own).
(function() {
  var limit = ChidonContract.largestDataFileBytes;
  var converter = null;
  var played = null;  // the set the game plays, { name, text, seconds }; null for other data
  var bundledButton = ChidonPage.element('bundled-button');
  var linkButton = ChidonPage.element('link-button');
  // The single file opened from disk has its module inside; the converter's it cannot fetch.
  var singleFile = !document.querySelector('script[src]');

  ChidonPage.converter = function() {
    if (singleFile) return Promise.reject(new Error('setNeedsSite'));
    if (!converter) {
      converter = new Promise(function(resolve, reject) {
        var script = document.createElement('script');
        script.src = 'chidon-sets.js';
        script.dataset.later = 'yes';
        script.onload = function() { ChidonSets().then(resolve, reject); };
        script.onerror = function() { reject(ChidonPage.missing('chidon-sets.js')); };
        document.head.appendChild(script);
      });
      converter.catch(function() { converter = null; });
    }
    return converter;
  };

  // The converter's word on a set's bytes: { playable, problems: [{ line, warning, text }], files:
  // [{ name, bytes }], topics, seconds, showAnswer }, and a spreadsheet's text as a set (text).
  function convert(module, bytes, spreadsheet) {
    var pointer = module._malloc(Math.max(1, bytes.length));
    module.HEAPU8.set(bytes, pointer);
    try {
      var opened = JSON.parse(module.UTF8ToString(module._chidon_sets_open(pointer, bytes.length, spreadsheet ? 1 : 0)));
      opened.files = opened.files.map(function(file, index) {
        var at = module._chidon_sets_file(index);
        return { name: file.name, bytes: module.HEAPU8.slice(at, at + file.size) };
      });
      if (spreadsheet && opened.playable) {
        opened.text = module.UTF8ToString(module._chidon_sets_sheet_text(pointer, bytes.length));
      }
      return opened;
    } finally {
      module._free(pointer);
    }
  }
  ChidonPage.checkSet = function(bytes, spreadsheet) {
    return ChidonPage.converter().then(function(module) { return convert(module, bytes, spreadsheet); });
  };

  // The problems as a list, each its line's text ("שורה 5: ..."), warnings marked; with goToLine, each a
  // button that goes to its line.
  ChidonPage.listProblems = function(id, problems, goToLine) {
    var list = ChidonPage.element(id);
    list.replaceChildren.apply(list, problems.map(function(problem) {
      var item = document.createElement('li');
      var text = item;
      if (goToLine && problem.line > 0) {
        text = document.createElement('button');
        text.type = 'button';
        text.className = 'line';
        text.addEventListener('click', function() { goToLine(problem.line); });
        item.appendChild(text);
      }
      text.textContent = problem.text;
      item.dataset.line = problem.line;
      if (problem.warning) item.className = 'warning';
      return item;
    }));
    list.hidden = !problems.length;
  };

  function status(name, values) {
    ChidonPage.say('set-status', name ? ChidonPage.text(name, values) : '');
  }

  function update() {
    bundledButton.hidden = ChidonPage.playing.directory == ChidonContract.bundledData;
    linkButton.hidden = !played;
    if (!played) ChidonPage.element('link').hidden = true;
  }
  // Other data than a set (files or a folder picked), or none (null).
  ChidonPage.setPlayed = function(set) {
    played = set;
    ChidonPage.listProblems('set-problems', []);
    status('');
    update();
    ChidonPage.emit('setPlayed', set);
  };
  ChidonPage.playedSet = function() { return played; };

  function failed(error) {
    status(/^set/.test(error && error.message) ? error.message : 'setConverterMissing', error && error.values);
  }

  // Opens a set { name, bytes, spreadsheet }: checked first, then played or its problems listed.
  ChidonPage.openSet = function(set) {
    status('setChecking', { file: set.name });
    return ChidonPage.checkSet(set.bytes, set.spreadsheet).then(function(opened) {
      ChidonPage.listProblems('set-problems', opened.problems);
      if (!opened.playable) {
        status('setProblems', { file: set.name });
        return opened;
      }
      var text = set.spreadsheet ? opened.text : new TextDecoder().decode(set.bytes);
      played = { name: set.name, text: text, seconds: opened.seconds };
      ChidonPage.playFiles(opened.files, true);
      status(opened.problems.length ? 'setPlayingWarnings' : 'setPlaying', { file: set.name });
      update();
      ChidonPage.element('screen').focus();
      ChidonPage.emit('setPlayed', played);
      return opened;
    }).catch(failed);
  };

  bundledButton.addEventListener('click', function(event) {
    ChidonPage.playData(ChidonContract.bundledData, false);
    ChidonPage.setPlayed(null);
    status('setBundled');
    // Clicked with the mouse, the keys go back to the game; from the keyboard, focus stays.
    if (event.detail > 0) ChidonPage.element('screen').focus();
  });

  // The link that carries the set: its text deflated (CompressionStream 'deflate-raw') in base64url after
  // #set=, on this page's address without a ?set= of its own.
  function base64url(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function fromBase64url(text) {
    var binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(binary, function(c) { return c.charCodeAt(0); });
  }
  function deflated(bytes, stream) {
    return new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer().then(function(buffer) {
      return new Uint8Array(buffer);
    });
  }
  ChidonPage.linkOf = function(text) {
    return deflated(new TextEncoder().encode(text), new CompressionStream('deflate-raw')).then(function(packed) {
      var address = new URL(location.href);
      address.searchParams.delete('set');
      address.hash = 'set=' + base64url(packed);
      return address.href;
    });
  };

  linkButton.addEventListener('click', function() {
    if (typeof CompressionStream == 'undefined') return status('linkUnavailable');
    ChidonPage.linkOf(played.text).then(function(link) {
      var field = ChidonPage.element('link-text');
      field.value = link;
      ChidonPage.element('link').hidden = false;
      var copied = navigator.clipboard ? navigator.clipboard.writeText(link) : Promise.reject(new Error());
      return copied.then(function() { status('linkCopied'); }, function() {
        status('linkShown');
        field.select();
      });
    });
  });

  // The body of a response, refused once it is larger than the game reads.
  function readLimited(response) {
    if (Number(response.headers.get('Content-Length')) > limit) throw new Error('tooLarge');
    var reader = response.body.getReader();
    var parts = [];
    var size = 0;
    function next() {
      return reader.read().then(function(step) {
        if (step.done) {
          var bytes = new Uint8Array(size);
          var at = 0;
          parts.forEach(function(part) { bytes.set(part, at); at += part.length; });
          return bytes;
        }
        size += step.value.length;
        if (size > limit) {
          reader.cancel();
          throw new Error('tooLarge');
        }
        parts.push(step.value);
        return next();
      });
    }
    return next();
  }

  function fetchSet(address) {
    var url;
    try {
      url = new URL(address, location.href);
    } catch (error) {
      return ChidonPage.say('address', ChidonPage.text('setAddressUnread'));
    }
    var name = decodeURIComponent(url.pathname.replace(/^.*\//, '')) || url.host;
    status('setFetching', { file: name });
    var type = '';
    fetch(url.href).catch(function() {
      throw new Error(ChidonPage.text('setFetchRefused'));
    }).then(function(response) {
      if (!response.ok) throw new Error(ChidonPage.text('setFetchStatus', { status: response.status }));
      type = response.headers.get('Content-Type') || '';
      return readLimited(response);
    }).then(function(bytes) {
      return ChidonPage.openSet({ name: name, bytes: bytes, spreadsheet: /\.csv$/i.test(name) || /text\/csv/.test(type) });
    }, function(error) {
      if (error.message == 'tooLarge') {
        status('fileTooLarge', { file: name, mebibytes: limit / (1024 * 1024) });
      } else {
        status('setFetchFailed', { address: url.href, reason: error.message });
      }
    });
  }

  function openFragment(packed) {
    var bytes;
    try {
      bytes = fromBase64url(packed);
    } catch (error) {
      return status('setLinkBroken');
    }
    if (typeof DecompressionStream == 'undefined') return status('linkUnavailable');
    // Inflated no further than the game reads: a link's few bytes may stand for far more.
    var inflated = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    readLimited(new Response(inflated)).then(function(text) {
      return ChidonPage.openSet({ name: ChidonPage.text('setFromLink'), bytes: text });
    }, function(error) {
      status(error.message == 'tooLarge' ? 'setLinkTooLarge' : 'setLinkBroken', { mebibytes: limit / (1024 * 1024) });
    });
  }

  // The set the address names (#set=... or ?set=URL), opened once the game runs (page_later.js): its
  // first game, on the bundled questions, goes on while the set is fetched and checked.
  ChidonPage.openAddressSet = function() {
    var fragment = /^#set=([A-Za-z0-9_-]*)$/.exec(location.hash);
    if (fragment) {
      openFragment(fragment[1]);
    } else if (ChidonPage.address.set) {
      fetchSet(ChidonPage.address.set);
    }
  };
  update();
})();
