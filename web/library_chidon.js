// The browser's side of the web backend (src/platform/web): the functions the C++ code calls for the
// canvas, the clock, the waits, the sound and full screen. The rules (which key does what, when a frame
// is shown, how far ahead sound is made) are the C++ side's; this side only does what the browser alone
// can do, and tells the page's scripts through ChidonPage's events (web/page_core.js). Its state is also
// what the page and the browser tests read (window.chidon).

mergeInto(LibraryManager.library, {
  $Chidon__postset: 'Chidon.init();',
  $Chidon: {
    startMs: 0,
    canvas: null,
    context: null,
    source: null,         // the screen at its own size, drawn whole multiples larger onto the canvas
    sourceContext: null,
    sleeper: null,        // the game's pending wait: { wakeUp, wakeOnKey, timer }
    audio: null,          // the AudioContext, made on the first key or click
    gain: null,
    redrawPending: false,
    // What the page and the tests see of the game (window.chidon).
    state: {
      ready: false,        // the game runs and takes keys
      games: 0,            // how many games have begun since the page opened
      waiting: false,      // the game waits for a key, and the canvas shows the screen as it is
      waitsForever: false, // ... with no end but a key
      keyWaits: 0,         // how many such waits have begun
      keysSeen: 0,         // how many game keys the page has handed over
      ended: '',           // 'farewell' or 'error' once a game is over
      report: '',          // the last error report, one line
      audio: 'off',        // 'off' until the first key or click, then 'running'
      sampleRate: 0,       // the sound's samples a second, as the program gives them (runtime/time_base.h)
      gain: 1,             // the sound's level: 0 muted, else the volume
      waitingFor: 'nothing', // what the game waits for: a name of ChidonContract.Wait
      escapeEnds: false,   // ... and whether Esc ends the game there
      secondsLeft: 0,      // ... an answer's seconds left
      choices: 0,          // ... and the keys 1 to choices that choose a topic or an answer
      screenTexts: [],     // the screen's printed lines, logical order: { row, first, last, text }
      keys: [],            // the data-key of each control the page shows
      recording: null,     // when a test sets it to [], each sound block handed to the browser
      onKeyWait: null,     // when a test sets it, called as each wait for a key begins
      firstFrameMs: 0,     // when the first frame was shown, in milliseconds since the page's load began
      frames: 0,           // how many frames have been shown
      lastFrameMs: 0,      // ... and when the last one was
    },

    init: function() {
      Chidon.startMs = performance.now();
      if (typeof window != 'undefined') window.chidon = Chidon.state;
    },

    // Ends the game's wait for a reason: 'key' ends only a wait that a key ends; 'time', 'redraw',
    // 'audio' and 'restart' end any wait (the game looks again at what changed and waits on).
    wake: function(reason) {
      var sleeper = Chidon.sleeper;
      if (!sleeper || (reason == 'key' && !sleeper.wakeOnKey)) return;
      Chidon.sleeper = null;
      clearTimeout(sleeper.timer);
      Chidon.state.waiting = false;
      sleeper.wakeUp();
    },

    // The sound starts on the first key or click: browsers allow no sound before. It waits for the
    // program to say its rate (as it starts), so a key while the page still loads starts none.
    startAudio: function() {
      if (Chidon.audio && Chidon.audio.state == 'suspended') Chidon.audio.resume();
      if (Chidon.audio || !Chidon.state.sampleRate || typeof AudioContext == 'undefined') return;
      Chidon.audio = new AudioContext({ sampleRate: Chidon.state.sampleRate, latencyHint: 'interactive' });
      Chidon.gain = Chidon.audio.createGain();
      Chidon.gain.connect(Chidon.audio.destination);
      Chidon.gain.gain.value = Chidon.state.gain;
      Chidon.audio.onstatechange = function() {
        if (Chidon.audio.state == 'running') {
          Chidon.state.audio = 'running';
          Chidon.wake('audio');
        }
      };
      Chidon.audio.resume();
    },

    toggleFullscreen: function() {
      var stage = Chidon.canvas.parentElement;
      if (document.fullscreenElement) {
        document.exitFullscreen();
        return;
      }
      // A frame that does not allow it (allow="fullscreen") refuses.
      var request = document.fullscreenEnabled ? stage.requestFullscreen({ navigationUI: 'hide' })
                                               : Promise.reject(new Error('refused'));
      if (request) {
        request.catch(function() { ChidonPage.emit('fullscreenRefused'); });
      }
    },

    // The page's area for the screen, in device pixels.
    areaWidth: function() {
      return Math.round(Chidon.canvas.parentElement.clientWidth * (window.devicePixelRatio || 1));
    },
    areaHeight: function() {
      return Math.round(Chidon.canvas.parentElement.clientHeight * (window.devicePixelRatio || 1));
    },
  },

  chidon_web_now__deps: ['$Chidon'],
  chidon_web_now: function() {
    return (performance.now() - Chidon.startMs) / 1000;
  },

  chidon_web_time_of_day: function() {
    var now = new Date();
    return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds() + now.getMilliseconds() / 1000;
  },

  // Sleeps until seconds have passed (Infinity: until woken), or a key when wakeOnKey. keyWait, which the
  // tests wait on, holds the contract's keyWait bits.
  chidon_web_sleep__deps: ['$Chidon'],
  chidon_web_sleep: function(seconds, wakeOnKey, keyWait) {
    return Asyncify.handleSleep(function(wakeUp) {
      var sleeper = { wakeUp: wakeUp, wakeOnKey: wakeOnKey != 0, timer: 0 };
      if (isFinite(seconds)) {
        sleeper.timer = setTimeout(function() { Chidon.wake('time'); }, Math.max(0, seconds * 1000));
      }
      Chidon.sleeper = sleeper;
      if (keyWait & ChidonContract.keyWait) {
        Chidon.state.waitsForever = (keyWait & ChidonContract.keyWaitForever) != 0;
        Chidon.state.waiting = true;
        if (keyWait & ChidonContract.keyWaitBegins) {
          Chidon.state.keyWaits += 1;
          if (Chidon.state.onKeyWait) Chidon.state.onKeyWait(Chidon.state);
        }
      }
    });
  },

  chidon_web_area_width__deps: ['$Chidon'],
  chidon_web_area_width: function() { return Chidon.areaWidth(); },
  chidon_web_area_height__deps: ['$Chidon'],
  chidon_web_area_height: function() { return Chidon.areaHeight(); },

  // Whether the page asked for the screen to be drawn again (its size or full screen changed).
  chidon_web_take_redraw__deps: ['$Chidon'],
  chidon_web_take_redraw: function() {
    var pending = Chidon.redrawPending;
    Chidon.redrawPending = false;
    return pending ? 1 : 0;
  },

  // Shows width x height RGBA pixels, scaled by whole multiples onto the canvas, which stands at
  // (x, y) in the page's area with outputWidth x outputHeight device pixels.
  chidon_web_present__deps: ['$Chidon'],
  chidon_web_present: function(pixels, width, height, scaleX, scaleY, x, y, outputWidth, outputHeight) {
    if (!Chidon.source || Chidon.source.width != width || Chidon.source.height != height) {
      Chidon.source = document.createElement('canvas');
      Chidon.source.width = width;
      Chidon.source.height = height;
      Chidon.sourceContext = Chidon.source.getContext('2d');
    }
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
    Chidon.sourceContext.putImageData(image, 0, 0);
    var canvas = Chidon.canvas;
    if (canvas.width != width * scaleX || canvas.height != height * scaleY) {
      canvas.width = width * scaleX;
      canvas.height = height * scaleY;
      Chidon.context = canvas.getContext('2d');
    }
    Chidon.context.imageSmoothingEnabled = false;
    Chidon.context.drawImage(Chidon.source, 0, 0, canvas.width, canvas.height);
    Chidon.state.frames += 1;
    Chidon.state.lastFrameMs = performance.now();
    if (!Chidon.state.firstFrameMs) {
      Chidon.state.firstFrameMs = performance.now();
      ChidonPage.emit('firstFrame');
    }
    var ratio = window.devicePixelRatio || 1;
    canvas.style.left = (x / ratio) + 'px';
    canvas.style.top = (y / ratio) + 'px';
    canvas.style.width = (outputWidth / ratio) + 'px';
    canvas.style.height = (outputHeight / ratio) + 'px';
  },

  // Seconds on the audio clock, or -1 while there is no sound (before the first key or click).
  chidon_web_audio_clock__deps: ['$Chidon'],
  chidon_web_audio_clock: function() {
    var audio = Chidon.audio;
    return audio && audio.state == 'running' ? audio.currentTime : -1;
  },

  // The rate the program makes its sound at, in samples a second.
  chidon_web_audio_rate__deps: ['$Chidon'],
  chidon_web_audio_rate: function(samplesPerSecond) {
    Chidon.state.sampleRate = samplesPerSecond;
  },

  // Plays count 16-bit samples at the program's rate from startSeconds on the audio clock.
  chidon_web_audio_play__deps: ['$Chidon'],
  chidon_web_audio_play: function(samples, count, startSeconds, firstSample) {
    var audio = Chidon.audio;
    var buffer = audio.createBuffer(1, count, Chidon.state.sampleRate);
    var data = buffer.getChannelData(0);
    var first = samples >> 1;
    for (var i = 0; i < count; i++) data[i] = HEAP16[first + i] / 32768;
    var node = audio.createBufferSource();
    node.buffer = buffer;
    node.connect(Chidon.gain);
    node.start(startSeconds);
    if (Chidon.state.recording) {
      Chidon.state.recording.push({ firstSample: firstSample, samples: Array.from(HEAP16.subarray(first, first + count)) });
    }
  },

  chidon_web_audio_gain__deps: ['$Chidon'],
  chidon_web_audio_gain: function(gain, muted, volumePercent) {
    Chidon.state.gain = gain;
    if (Chidon.gain) Chidon.gain.gain.value = gain;
    ChidonPage.emit('sound', { muted: muted != 0, volume: volumePercent });
  },

  chidon_web_toggle_fullscreen__deps: ['$Chidon'],
  chidon_web_toggle_fullscreen: function() { Chidon.toggleFullscreen(); },

  // A short notice beside the screen ("sound off", "volume 50%").
  chidon_web_notice: function(text) {
    ChidonPage.emit('notice', UTF8ToString(text));
  },

  // What the game waits for: a ChidonContract.Wait, whether Esc ends the game there, an answer's seconds.
  chidon_web_waiting_for__deps: ['$Chidon'],
  chidon_web_waiting_for: function(wait, escapeEnds, secondsLeft, choices) {
    var state = Chidon.state;
    state.waitingFor = Object.keys(ChidonContract.Wait).filter(function(name) {
      return ChidonContract.Wait[name] == wait;
    })[0];
    state.escapeEnds = escapeEnds != 0;
    state.secondsLeft = secondsLeft;
    state.choices = choices;
    ChidonPage.emit('waitingFor', { wait: wait, escapeEnds: state.escapeEnds, secondsLeft: secondsLeft, choices: choices });
  },

  // The screen's printed texts, as JSON: [{ row, first, last, text }], text in logical order.
  chidon_web_screen_texts: function(json) {
    ChidonPage.emit('screenTexts', JSON.parse(UTF8ToString(json)));
  },

  // The letters of the name entry by their keys, as JSON: { key: letter }.
  chidon_web_name_letters: function(json) {
    ChidonPage.nameLetters = JSON.parse(UTF8ToString(json));
  },

  // An option of the address that the program could not read, in the command line's words.
  chidon_web_address_problem: function(line) {
    ChidonPage.addressProblem(UTF8ToString(line));
  },

  // How a game ended: 'farewell', or 'error' with the report's one line.
  chidon_web_game_over__deps: ['$Chidon'],
  chidon_web_game_over: function(ending, report) {
    Chidon.state.ended = UTF8ToString(ending);
    Chidon.state.report = UTF8ToString(report);
    ChidonPage.emit('gameOver', { ending: Chidon.state.ended, report: Chidon.state.report });
  },

  chidon_web_game_start__deps: ['$Chidon'],
  chidon_web_game_start: function() {
    Chidon.state.ended = '';
    Chidon.state.report = '';
    Chidon.state.games += 1;
    Chidon.state.ready = true;
    ChidonPage.emit('gameStart');
  },
});
