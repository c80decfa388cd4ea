// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The page's side of the browser toolkit (linked with --js-library): the DOM elements behind the
// peers of WebToolkit.cpp, which reach them by number. Text reaches the page as textContent or
// value, never as markup. Events go back through the module's kd_* exports. The kinds, colours,
// arrow keys and records that cross are WebSeam.h's, which the build writes as the library
// object KDSeam (make_seam.py). The toolkit's state and helpers are the object KD; the module's
// imports (kd_*, below) all need it and nothing else.

mergeInto(LibraryManager.library, {
  $KD__deps: ['$KDSeam', 'malloc', 'free', '$runtimeKeepalivePush', '$runtimeKeepalivePop'],
  // main measures families against the served font, so it starts once that has loaded, or
  // after fontPause ms without it (or when the start script's wait for it ends): then it starts
  // with the fallback, and the form is laid out again when the font arrives.
  $KD__postset: 'if (typeof document == "object") { KD.awaitFonts(); KD.findDrawn(); }',
  $KD: {
    elements: [null], // number -> element or timer; 0 is none
    hintPause: 500,
    hint: null, // the tooltip element
    hintTimers: [],
    root: null,
    forms: [],
    quitting: null, // the end that Quit asked for, until it has run
    errorBox: null, // the open <dialog>
    add: function(item) {
      KD.elements.push(item);
      return KD.elements.length - 1;
    },
    served: 'Roboto Condensed',
    fontPause: 1000,
    awaitFonts: function() {
      if (!document.fonts) return;
      addRunDependency('kd-fonts');
      var waiting = true;
      var done = function() {
        if (!waiting) return;
        waiting = false;
        removeRunDependency('kd-fonts');
      };
      // As long as the page's start script has not waited for them already.
      var start = window.kdStart;
      var pause = start && start.fontsBy ? start.fontsBy - performance.now() : KD.fontPause;
      var timer = setTimeout(done, Math.max(0, pause));
      Promise.all(['400', '700'].map(function(weight) {
        return document.fonts.load(weight + ' 16px "' + KD.served + '"');
      })).then(function() {
        clearTimeout(timer);
        if (waiting) {
          done();
        } else {
          KD.fit();
        }
      }, done);
    },
    // The served web font is the page's own; any other family only when the system draws it:
    // a text in it measures otherwise than in the served font. Measuring against the served
    // font rather than the generic families loads no system font but the one asked for.
    // Looked up once per family, on one canvas, against the served font measured once.
    fonts: {'Roboto Condensed': true},
    sample: 'mmmmmmmmmmlli1WQ',
    context: null,
    plain: null, // the served font's width
    measuring: function(family) {
      if (!KD.context) KD.context = document.createElement('canvas').getContext('2d');
      KD.context.font = '72px ' + (family ? '"' + family + '", ' : '') + '"' + KD.served + '"';
      return KD.context.measureText(KD.sample).width;
    },
    installed: function(family) {
      if (!(family in KD.fonts)) {
        if (KD.plain === null) KD.plain = KD.measuring(null);
        KD.fonts[family] = KD.measuring(family) != KD.plain;
      }
      return KD.fonts[family];
    },
    // A family's first look-up is the slow part of the question: the families that the build's
    // run of the module asked for (see Prerender.js) are looked up ahead, one a task, while the
    // module compiles, until the module asks itself.
    lookAhead: function(families) {
      var next = function() {
        if (!families.length || KD.plain !== null) return;
        KD.measuring(families.shift());
        setTimeout(next);
      };
      setTimeout(next);
    },
    text: function(pointer) {
      return UTF8ToString(pointer);
    },
    // The font of a record of KDSeam (Family, FontHeight, Bold).
    font: function(element, state) {
      var family = state.Family;
      if (!family) return;
      // Behind the resolved family, the served one, for letters the family lacks.
      element.style.fontFamily =
          '"' + family + '"' + (family == 'Roboto Condensed' ? '' : ', "Roboto Condensed"') +
          ', sans-serif';
      element.style.setProperty('--kd-font-size', Math.abs(state.FontHeight) + 'px');
      element.style.fontWeight = state.Bold ? '700' : '400';
    },
    // The stored geometry where the window fits and the pointer is fine; on a narrower viewport
    // or a touch screen, the touch layout of the style sheet: the layer's rows, one after the
    // other, with targets a finger can take. Decided again at every resize, rotation and change
    // of pointer.
    coarse: null, // the (pointer: coarse) query, from kd_initialize
    fit: function() {
      var room = document.documentElement.clientWidth;
      var wide = KD.forms.every(function(form) {
        // The client area, the panel's border and the page's margins.
        return (form.kdWidth || 0) + 2 + 16 <= room;
      });
      var touch = !wide || !!(KD.coarse && KD.coarse.matches);
      document.documentElement.classList.toggle('kd-touch', touch);
    },
    hideHint: function() {
      KD.hintTimers.forEach(clearTimeout);
      KD.hintTimers = [];
      if (KD.hint) KD.hint.hidden = true;
    },
    // A hint of the toolkit's own: after hintPause ms of the mouse resting on the control, for
    // hidePause ms (a title attribute cannot be timed).
    watchHint: function(element, text, hidePause) {
      var rest = function(event) {
        KD.hideHint();
        var x = event.clientX, y = event.clientY;
        KD.hintTimers.push(setTimeout(function() {
          if (!KD.hint) {
            KD.hint = document.createElement('div');
            KD.hint.className = 'kd-hint';
            KD.hint.setAttribute('role', 'tooltip');
            KD.hint.dir = 'ltr';
            document.body.appendChild(KD.hint);
          }
          KD.hint.textContent = text;
          KD.hint.style.left = x + window.scrollX + 'px';
          KD.hint.style.top = y + window.scrollY + 20 + 'px';
          KD.hint.hidden = false;
          KD.hintTimers.push(setTimeout(KD.hideHint, hidePause));
        }, KD.hintPause));
      };
      element.addEventListener('mouseenter', rest);
      element.addEventListener('mousemove', function(event) {
        if (KD.hint && !KD.hint.hidden) return;
        rest(event);
      });
      element.addEventListener('mouseleave', KD.hideHint);
      element.addEventListener('mousedown', KD.hideHint);
      element.addEventListener('keydown', KD.hideHint);
    },
    // An insertion of data in place of value's start..end, as the layer's rules take it (whole
    // characters that fit, none into a full box), shown as the box's own edit.
    insert: function(input, value, start, end, data) {
      KD.show(input, KD.keeps(input, value.slice(0, start) + data + value.slice(end),
                              start + data.length));
    },
    // What the layer keeps of text, the box's whole text after an edit that ends at caret: the
    // layer is told it, and what it sets meanwhile is what it keeps, which the caller shows
    // (kd_control_set_text).
    keeps: function(input, text, caret) {
      input.kdKept = null;
      input.kdHolding = true;
      try {
        KD.report(input, text, caret);
      } finally {
        input.kdHolding = false;
      }
      return input.kdKept == null ? text : input.kdKept;
    },
    // The box shows text as an edit of its own, which the browser's undo takes back and redo
    // makes again: the part that differs from what it shows is replaced by the editing command,
    // never inside a surrogate pair, the caret after it. Where that is not the focused box, or
    // the engine does not take the command, the value is set, which its undo history loses.
    show: function(input, text) {
      var value = input.value;
      if (value == text) return;
      var start = 0, end = 0;
      while (start < value.length && start < text.length && value[start] == text[start]) ++start;
      while (end < value.length - start && end < text.length - start &&
             value[value.length - 1 - end] == text[text.length - 1 - end]) {
        ++end;
      }
      var surrogate = function(code, first) {
        return code >= (first ? 0xd800 : 0xdc00) && code <= (first ? 0xdbff : 0xdfff);
      };
      if (start > 0 && surrogate(value.charCodeAt(start - 1), true)) --start;
      if (end > 0 && surrogate(value.charCodeAt(value.length - end), false)) --end;
      var middle = text.slice(start, text.length - end);
      if (document.activeElement == input) {
        input.setSelectionRange(start, value.length - end);
        input.kdShowing = true;
        try {
          document.execCommand(middle ? 'insertText' : 'delete', false, middle);
        } finally {
          input.kdShowing = false;
        }
        // A step of its own, as a paste is: what is typed next is not merged into it.
        input.setSelectionRange(text.length - end, text.length - end);
      }
      if (input.value != text) {
        input.value = text;
        input.setSelectionRange(text.length - end, text.length - end);
      }
    },
    // The form that the site's build drew into the page (see Prerender.js): the module adopts
    // its elements in the order it creates them, each made bare first, so that the module's
    // own state is all it holds; what differs from the drawing is an error. Null when there
    // is none, or once adopted.
    drawn: null,
    findDrawn: function() {
      var place = document.querySelector && document.querySelector('.kd-place[data-kd-drawn]');
      if (!place) return;
      var controls = [].slice.call(place.querySelectorAll('[data-kd-created]'));
      controls.sort(function(a, b) {
        return a.dataset.kdCreated - b.dataset.kdCreated;
      });
      var form = place.querySelector('.kd-form');
      KD.drawn = {place: place, form: form, controls: controls, signatures: new Map(),
                  styles: null};
      KD.lookAhead(JSON.parse(place.dataset.kdFonts || '[]'));
      // The touch layout or the stored geometry, before the module decides it again.
      var client = form && form.querySelector('.kd-client');
      if (client) {
        form.kdWidth = parseFloat(getComputedStyle(client).getPropertyValue('--kd-client-width'));
        KD.forms = [form];
        KD.fit();
      }
    },
    // What the comparison covers: the attributes, the style and the text of the element itself.
    // Not the font's family, which the layer resolves against the fonts of the machine: the
    // drawing has the served font, and the module takes one the system has where it is asked
    // for first.
    signature: function(element, style, value) {
      var skip = ['data-kd-style', 'data-kd-created', 'data-kd-row', 'data-kd-drawn', 'data-kd-focus',
                  'data-kd-fonts', 'value', 'style'];
      style = style.replace(/(^|; )font-family: [^;]*;/, '$1');
      var attributes = [].slice.call(element.attributes).filter(function(attribute) {
        return skip.indexOf(attribute.name) < 0;
      }).map(function(attribute) {
        return attribute.name + '="' + attribute.value + '"';
      }).sort();
      var text = element.children.length ? '' : element.textContent;
      return element.localName + ' ' + attributes.join(' ') + ' {' + style + '} ' + text +
             (element.localName == 'input' ? ' value=' + value : '');
    },
    // The drawn element's rule of the style sheet; the rules looked up once.
    drawnStyle: function(element) {
      var number = element.dataset.kdStyle;
      if (!number) return '';
      var styles = KD.drawn.styles;
      if (!styles) {
        styles = KD.drawn.styles = new Map();
        for (var sheet of document.styleSheets) {
          for (var rule of sheet.cssRules) {
            if (rule.selectorText && !styles.has(rule.selectorText)) {
              styles.set(rule.selectorText, rule.style.cssText);
            }
          }
        }
      }
      return styles.get('.kd-place [data-kd-style="' + number + '"]') || '';
    },
    // The drawn element as the module would create it, or null (a new one is made).
    adopt: function(tag) {
      var drawn = KD.drawn;
      if (!drawn) return null;
      var element = tag == 'section' ? drawn.form : drawn.controls.shift();
      if (!element || element.localName != tag) {
        if (element && tag != 'section') element.remove();
        KD.dropDrawn('a ' + tag + ' where the drawn form has ' +
                     (element ? 'a ' + element.localName : 'nothing'));
        return null;
      }
      KD.bare(element);
      return element;
    },
    bare: function(element) {
      var drawn = KD.drawn;
      drawn.signatures.set(
          element, KD.signature(element, KD.drawnStyle(element), element.getAttribute('value')));
      if (element.dataset.kdRow !== undefined) element.kdRow = +element.dataset.kdRow;
      [].slice.call(element.attributes).forEach(function(attribute) {
        if (attribute.name != 'class' || element.localName != 'div') {
          element.removeAttribute(attribute.name);
        }
      });
    },
    // Whatever of the drawn form the module has not adopted goes; the module builds the rest.
    dropDrawn: function(reason) {
      var drawn = KD.drawn;
      KD.drawn = null;
      console.error('Kockadobás: the drawn form does not match the module: ' + reason);
      drawn.controls.forEach(function(element) {
        element.remove();
      });
      if (!drawn.signatures.has(drawn.form)) drawn.place.remove();
    },
    // Once the form is built: each adopted element against its drawing.
    checkDrawn: function(form) {
      var drawn = KD.drawn;
      if (!drawn || drawn.form != form) return;
      var differences = [];
      drawn.signatures.forEach(function(signature, element) {
        var now = KD.signature(element, element.style.cssText, element.value);
        if (now != signature) differences.push(signature + ' -> ' + now);
      });
      if (drawn.controls.length) differences.push(drawn.controls.length + ' controls more');
      if (differences.length) KD.dropDrawn(differences.join('; '));
      KD.drawn = null;
    },
    // What the user did on the drawn form before the module started (Pending.js), done now in
    // the same order, as the module would have done it then.
    replay: function() {
      var pending = window.kdPending;
      if (!pending) return;
      window.kdPending = null;
      pending.stop();
      pending.actions.forEach(function(action) {
        var element = action.element;
        // A form made inert meanwhile (an error box) takes nothing more.
        if (!element.isConnected || element.closest('[inert]')) return;
        if (action.kind == 'focus') {
          element.focus();
        } else if (action.kind == 'text') {
          element.value = action.value;
          KD.report(element, action.value, action.value.length);
        } else if (action.kind == 'insert') {
          // The box as it was before the insertion, then the insertion by the box's rules.
          element.value = action.value;
          KD.insert(element, action.value, action.start, action.end, action.data);
        } else if (action.kind == 'click') {
          element.click();
        } else if (action.kind == 'tab') {
          KD.tab(element.closest('.kd-form'), element, action.backwards);
        } else if (action.kind == 'arrow') {
          KD.arrow(element.closest('.kd-form'), element, KDSeam.Arrow[action.key]);
        }
      });
    },
    // The error box closed, and the layer told within the handler that closes it: the form
    // takes input and has the focus again before the next key, which a loaded page may take
    // ahead of the box's close event (it would go to the closed box's OK).
    closeError: function(dialog) {
      if (KD.errorBox != dialog) return; // closed already, or gone with the program
      KD.errorBox = null;
      if (dialog.open) dialog.close();
      dialog.remove();
      _kd_error_closed();
    },
    // The page goes away (closed, or left for another): each form's window is asked to close,
    // and an end that the layer asks for runs now, before the page is gone or put away.
    pageHidden: function() {
      KD.forms.forEach(function(form) {
        _kd_close(form.kdPeer);
      });
      if (KD.quitting) KD.quitting();
    },
    // The peer of the form's focused control; 0 when the focus is elsewhere.
    focusedPeer: function(form, focused) {
      return focused && focused.kdPeer && focused.closest('.kd-form') == form ? focused.kdPeer : 0;
    },
    tab: function(form, focused, backwards) {
      _kd_tab(form.kdPeer, KD.focusedPeer(form, focused), backwards ? 1 : 0);
    },
    // The key's KDSeam.Arrow, by its name; an arrow key with Alt or Meta (the browser's own
    // history and text keys) is none.
    arrowKey: function(event) {
      if (event.altKey || event.metaKey) return undefined;
      return KDSeam.Arrow[event.key];
    },
    // An arrow key on the focused control, for the layer; true when it took the key.
    arrow: function(form, focused, key) {
      return !!_kd_arrow(form.kdPeer, KD.focusedPeer(form, focused), key);
    },
    // The text that an insertion brings (line breaks and all), or null for another input.
    insertion: function(event) {
      var data = event.data;
      if (data == null && event.dataTransfer) data = event.dataTransfer.getData('text/plain');
      if (!/^insert(Text|FromPaste|FromDrop|FromYank|ReplacementText)$/.test(event.inputType)) {
        return null;
      }
      return data;
    },
    // What an edit box reports: its whole text as UTF-16, lone surrogates included, and where
    // its caret is (by default the box's own).
    report: function(input, text, caret) {
      var buffer = KD.utf16(text);
      _kd_changed(input.kdPeer, buffer, text.length, caret == null ? input.selectionEnd : caret);
      _free(buffer);
    },
    // Text for the module as it reaches the page: UTF-16, lone surrogates included, and a
    // 0 after it, in memory of its own that the module frees.
    utf16: function(text) {
      var units = text.length;
      var buffer = _malloc(units * 2 + 2);
      for (var i = 0; i < units; ++i) HEAPU16[(buffer >> 1) + i] = text.charCodeAt(i);
      HEAPU16[(buffer >> 1) + units] = 0;
      return buffer;
    },
  },
});

// The module's imports. Each depends on KD alone, which brings what they use; the dependency is
// named once for all of them below, when the module is linked (this file runs then).
var KDImports = {
  kd_initialize: function(hintPause) {
    KD.hintPause = hintPause;
    KD.root = document.getElementById('kockadobas') || document.body;
    window.addEventListener('resize', KD.fit);
    KD.coarse = matchMedia('(pointer: coarse)');
    KD.coarse.addEventListener('change', KD.fit);
    window.addEventListener('pagehide', KD.pageHidden);
  },

  // The module's path on its host: the file that the loader located (kdModuleFile, Page.js), or
  // under Node the name it stands for (Prerender.js).
  kd_executable_path: function() {
    return KD.utf16(typeof location == 'object' ? new URL(kdModuleFile, location.href).pathname
                                                : kdModuleFile);
  },

  kd_font_installed: function(family) {
    return KD.installed(KD.text(family)) ? 1 : 0;
  },

  kd_form_create: function(peer) {
    // The user's actions on a drawn form wait for the module's start (kd_run).
    if (window.kdPending) window.kdPending.stop();
    var form = KD.adopt('section');
    var place = form ? form.parentNode : document.createElement('div');
    var caption = form ? form.children[0] : document.createElement('div');
    var client = form ? form.children[1] : document.createElement('div');
    if (form) {
      KD.bare(place);
      KD.bare(caption);
      KD.bare(client);
      [].forEach.call(client.children, KD.bare);
    }
    form = form || document.createElement('section');
    place.className = 'kd-place';
    form.className = 'kd-form';
    form.dir = 'ltr';
    form.hidden = true;
    caption.className = 'kd-caption';
    caption.id = 'kd-caption-' + KD.elements.length;
    client.className = 'kd-client';
    form.setAttribute('aria-labelledby', caption.id);
    if (!place.isConnected) {
      form.append(caption, client);
      place.appendChild(form);
      KD.root.appendChild(place);
    }
    form.kdPeer = peer;
    form.kdCaption = caption;
    form.kdClient = client;
    form.kdCreated = 0;
    // Tab and Shift+Tab are the layer's to decide, and so are the arrow keys: an arrow key the
    // layer leaves is the control's own (a box moves its caret).
    form.addEventListener('keydown', function(event) {
      var arrow = KD.arrowKey(event);
      if (arrow !== undefined) {
        if (KD.arrow(form, document.activeElement, arrow)) event.preventDefault();
        return;
      }
      // WebKitGTK names Shift+Tab's key 'Unidentified' (ISO_Left_Tab); its code is still Tab.
      var tab = event.key == 'Tab' || (event.key == 'Unidentified' && event.code == 'Tab');
      if (!tab || event.altKey || event.ctrlKey || event.metaKey) return;
      event.preventDefault();
      KD.tab(form, document.activeElement, event.shiftKey);
    });
    KD.forms = KD.forms.filter(function(other) {
      return other != form;
    });
    KD.forms.push(form);
    return KD.add(form);
  },

  kd_form_apply: function(id, record) {
    var form = KD.elements[id];
    var state = KDSeam.FormRecord(record);
    form.kdWidth = state.ClientWidth;
    form.kdClient.style.setProperty('--kd-client-width', state.ClientWidth + 'px');
    form.kdClient.style.setProperty('--kd-client-height', state.ClientHeight + 'px');
    KD.fit();
    form.style.backgroundColor = Object.keys(KDSeam.Colour)[state.Colour];
    KD.font(form, state);
    form.kdCaption.textContent = document.title = state.Caption;
  },

  kd_form_set_caption: function(id, caption) {
    var form = KD.elements[id];
    form.kdCaption.textContent = document.title = KD.text(caption);
  },

  kd_form_set_enabled: function(id, enabled) {
    KD.elements[id].inert = !enabled;
  },

  kd_form_show: function(id) {
    var form = KD.elements[id];
    form.hidden = false;
    KD.checkDrawn(form);
    KD.fit();
    if (form.kdFocus) {
      form.kdFocus.focus();
      form.kdFocus = null;
    }
  },

  // kind: a KDSeam.Kind; a later control lies above the earlier ones, whatever the document's
  // order (which is the reading order, see kd_control_apply).
  kd_control_create: function(formId, kind, peer) {
    var form = KD.elements[formId];
    var element;
    if (kind == KDSeam.Kind.Edit) {
      element = KD.adopt('input') || document.createElement('input');
      element.type = 'text';
      element.autocomplete = 'off';
      element.spellcheck = false;
      element.setAttribute('autocapitalize', 'off');
      element.setAttribute('autocorrect', 'off');
      // A box takes signs, $, x and hex letters: the whole keyboard. Its Enter presses nothing,
      // as on the desktop: the phone's key says the box is done with. As attributes, which an
      // engine without the properties (WebKitGTK has no enterKeyHint) keeps as the drawn form
      // has them.
      element.setAttribute('inputmode', 'text');
      element.setAttribute('enterkeyhint', 'done');
      // Insertions go to the layer whole (line breaks and all), for its rules, which refuse one
      // that finds the box full, as a native box does. One that the rules keep as it is, the
      // browser makes; one they change, the box makes as the layer keeps it (KD.show). Either
      // way it is an edit of the browser's own, which its undo and redo take. One that changes
      // nothing (WebKit cuts a typed letter to nothing in a full box) makes no undo step.
      element.addEventListener('beforeinput', function(event) {
        if (element.kdShowing) return;
        var data = KD.insertion(event);
        if (data == null) return;
        var value = element.value, start = element.selectionStart;
        var text = value.slice(0, start) + data + value.slice(element.selectionEnd);
        var kept = KD.keeps(element, text, start + data.length);
        if (kept == text && kept != value && event.isTrusted) return;
        event.preventDefault();
        KD.show(element, kept);
      });
      // Any other change (a deletion, an undo, a redo, a cut) is held to the rules as it stands.
      element.addEventListener('input', function(event) {
        if (!event.isComposing && !element.kdShowing) {
          KD.show(element, KD.keeps(element, element.value));
        }
      });
      // An input method's text: the commit is an insertion like any other, into the text as it
      // was before, as the input method gave it (line breaks and all). A composition that grows
      // past the box's limit (the browser ignores maxlength meanwhile) is taken as it stands,
      // by the same rules, and ends: the box never shows more than it keeps.
      element.addEventListener('compositionstart', function() {
        element.kdBefore = {value: element.value, start: element.selectionStart,
                            end: element.selectionEnd};
      });
      element.addEventListener('input', function(event) {
        var before = element.kdBefore;
        var limit = element.maxLength;
        if (!event.isComposing || !before || limit <= 0 || element.value.length <= limit)
          return;
        var composed = element.value.slice(before.start, element.value.length -
                                                             (before.value.length - before.end));
        element.kdBefore = null;
        element.value = before.value;
        KD.insert(element, before.value, before.start, before.end, composed);
      });
      element.addEventListener('compositionend', function(event) {
        var before = element.kdBefore;
        element.kdBefore = null;
        if (!before) return KD.show(element, KD.keeps(element, element.value));
        // The box shows the commit already: what the rules change of it is changed in place.
        KD.insert(element, before.value, before.start, before.end, event.data || '');
      });
    } else if (kind == KDSeam.Kind.Label) {
      element = KD.adopt('span') || document.createElement('span');
      element.className = 'kd-label';
    } else {
      element = KD.adopt('button') || document.createElement('button');
      element.type = 'button';
      element.addEventListener('click', function() {
        _kd_clicked(peer);
      });
    }
    element.addEventListener('focus', function() {
      _kd_focused(peer, kind);
    });
    element.kdPeer = peer;
    element.classList.add('kd-control');
    element.style.zIndex = ++form.kdCreated;
    if (!element.parentNode) form.kdClient.appendChild(element);
    return KD.add(element);
  },

  // The element goes to its row and its place in the reading order, which is the document's:
  // rows (each a box of its own, see the style sheet) top to bottom, each left to right.
  kd_control_apply: function(id, record) {
    var element = KD.elements[id];
    var state = KDSeam.ControlRecord(record);
    var row = state.Row;
    element.dataset.name = state.Name;
    var client = element.parentNode.closest('.kd-client') || element.parentNode;
    var rows = [].slice.call(client.children).filter(function(child) {
      return child.classList.contains('kd-row');
    });
    var line = rows.find(function(child) {
      return child.kdRow == row;
    });
    if (!line) {
      line = document.createElement('div');
      line.className = 'kd-row';
      line.kdRow = row;
      client.insertBefore(line, rows.find(function(child) {
        return child.kdRow > row;
      }) || null);
    }
    element.kdReading = state.ReadingIndex;
    line.insertBefore(element, [].slice.call(line.children).find(function(child) {
      return child.kdReading > state.ReadingIndex;
    }) || null);
    element.style.setProperty('--kd-left', state.Left + 'px');
    element.style.setProperty('--kd-top', state.Top + 'px');
    if (state.Live) {
      element.setAttribute('aria-live', 'polite');
      element.setAttribute('aria-atomic', 'true');
    }
    if (element.tagName != 'SPAN') {
      element.style.setProperty('--kd-width', state.Width + 'px');
      element.style.setProperty('--kd-height', state.Height + 'px');
      // Tab reaches no control by itself: the layer moves the focus (kd_tab).
      element.tabIndex = -1;
    }
    KD.font(element, state);
    if (state.Hint) KD.watchHint(element, state.Hint, state.HintHidePause);
    if (state.AccessibleName) element.setAttribute('aria-label', state.AccessibleName);
    if (state.AccessibleDescription) {
      element.setAttribute('aria-description', state.AccessibleDescription);
    }
    if (state.MaxLength > 0) element.maxLength = state.MaxLength;
  },

  kd_control_set_text: function(id, text) {
    var element = KD.elements[id];
    text = KD.text(text);
    if (element.tagName == 'INPUT') {
      if (element.kdHolding) {
        element.kdKept = text;
        return;
      }
      if (element.value != text) element.value = text;
      KD.report(element, element.value, text.length);
    } else {
      // A new text node each time: a live label's repeat is announced as new.
      element.textContent = text;
    }
  },

  kd_control_focus: function(id) {
    var element = KD.elements[id];
    var form = element.closest('.kd-form');
    if (form.hidden) {
      form.kdFocus = element;
    } else {
      element.focus();
    }
  },

  kd_control_click: function(id) {
    KD.elements[id].click();
  },

  kd_element_remove: function(id) {
    var element = KD.elements[id];
    KD.elements[id] = null;
    if (element.classList.contains('kd-form')) {
      KD.forms = KD.forms.filter(function(form) {
        return form != element;
      });
      element.parentNode.remove();
    } else {
      element.remove();
    }
  },

  kd_timer_create: function(peer) {
    return KD.add({peer: peer, interval: 0});
  },

  kd_timer_start: function(id, interval) {
    var timer = KD.elements[id];
    clearInterval(timer.interval);
    timer.interval = setInterval(function() {
      _kd_ticked(timer.peer);
    }, interval);
  },

  kd_timer_stop: function(id) {
    clearInterval(KD.elements[id].interval);
  },

  kd_timer_remove: function(id) {
    clearInterval(KD.elements[id].interval);
    KD.elements[id] = null;
  },

  // A modal <dialog>: the stop icon, the message, one OK. The layer has made the forms inert
  // beneath it, and restores them and the focus once it has closed.
  kd_show_error: function(title, text) {
    var dialog = KD.errorBox = document.createElement('dialog');
    dialog.className = 'kd-error';
    dialog.dir = 'ltr';
    var caption = document.createElement('div');
    caption.className = 'kd-caption';
    caption.id = 'kd-error-caption';
    caption.textContent = KD.text(title);
    var body = document.createElement('div');
    body.className = 'kd-error-body';
    var svg = 'http://www.w3.org/2000/svg';
    var icon = document.createElementNS(svg, 'svg');
    icon.setAttribute('class', 'kd-stop');
    icon.setAttribute('viewBox', '0 0 32 32');
    icon.setAttribute('aria-hidden', 'true');
    var circle = document.createElementNS(svg, 'circle');
    circle.setAttribute('cx', '16');
    circle.setAttribute('cy', '16');
    circle.setAttribute('r', '15');
    var cross = document.createElementNS(svg, 'path');
    cross.setAttribute('d', 'M10 10 22 22M22 10 10 22');
    icon.append(circle, cross);
    var message = document.createElement('p');
    message.id = 'kd-error-message';
    message.textContent = KD.text(text);
    body.append(icon, message);
    var buttons = document.createElement('div');
    buttons.className = 'kd-error-buttons';
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'OK';
    ok.addEventListener('click', function() {
      KD.closeError(dialog);
    });
    buttons.appendChild(ok);
    dialog.append(caption, body, buttons);
    dialog.setAttribute('role', 'alertdialog');
    dialog.setAttribute('aria-labelledby', caption.id);
    dialog.setAttribute('aria-describedby', message.id);
    // A click beside the box (on the inert form) leaves the focus on OK, as on the desktop.
    dialog.addEventListener('mousedown', function(event) {
      if (event.target == dialog) event.preventDefault();
    });
    // Escape: closed as by OK. Closed any other way, once its close event comes.
    dialog.addEventListener('cancel', function(event) {
      event.preventDefault();
      KD.closeError(dialog);
    });
    dialog.addEventListener('close', function() {
      KD.closeError(dialog);
    });
    KD.root.appendChild(dialog);
    dialog.showModal();
    ok.focus();
  },

  kd_run: function() {
    // The page's event loop runs on after main: the module stays until Quit.
    runtimeKeepalivePush();
    KD.replay();
  },

  // Ends the loop once the handler that asked has returned, then the module, with code; a
  // second Quit before that (a double click on a busy page) ends nothing more.
  kd_quit: function(code) {
    if (KD.quitting) return;
    var ended = false;
    KD.quitting = function() {
      if (ended) return;
      ended = true;
      _kd_loop_ended(code);
      runtimeKeepalivePop();
      try {
        exit(code);
      } catch (thrown) {
        if (!(thrown instanceof ExitStatus)) throw thrown;
      }
    };
    setTimeout(KD.quitting);
  },

  kd_finalize: function() {
    KD.hideHint();
    if (KD.hint) KD.hint.remove();
    KD.hint = null;
    window.removeEventListener('resize', KD.fit);
    window.removeEventListener('pagehide', KD.pageHidden);
    if (KD.coarse) KD.coarse.removeEventListener('change', KD.fit);
    if (KD.errorBox) KD.errorBox.remove();
    KD.errorBox = null;
    document.documentElement.classList.remove('kd-touch');
  },
};
Object.keys(KDImports).forEach(function(name) {
  KDImports[name + '__deps'] = ['$KD'];
});
mergeInto(LibraryManager.library, KDImports);
