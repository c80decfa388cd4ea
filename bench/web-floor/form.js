// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT
// The filled form built by hand-written JavaScript: the floor's elements, created and inserted
// at once, placed by floor.css, the focus on "Dobj!", which rolls. Run at once as the page's
// script (data-build), or by the least emscripten program's main (least.c).
function kdBuildForm() {
  // tag, name, text or value, label, description
  var controls = [
    ['span', 'Label1', 'D'],
    ['span', 'Label2', '+   '],
    ['span', 'Label3', '+   '],
    ['span', 'Label4',
     '1-szer dobsz 6 oldalú kockával, közben mindig hozzáadsz 0-t, a legvégén pedig 0-t!'],
    ['span', 'Label5', 'még nincs'],
    ['span', 'Label6', 'Eredmény:'],
    ['input', 'Edit1', '1', 'Dobások száma', 'N'],
    ['input', 'Edit2', '6', 'A kocka oldalainak száma', 'M'],
    ['input', 'Edit3', '0', 'Minden dobáshoz hozzáadott érték', 'K'],
    ['button', 'Button1', 'Dobj!'],
    ['input', 'Edit4', '0', 'A legvégén hozzáadott érték', 'L'],
    ['button', 'Button2', 'Kilép'],
  ];
  var place = document.createElement('div');
  place.className = 'kd-place';
  var form = document.createElement('section');
  form.className = 'kd-form';
  form.dir = 'ltr';
  form.setAttribute('aria-labelledby', 'kd-caption-1');
  var caption = document.createElement('div');
  caption.className = 'kd-caption';
  caption.id = 'kd-caption-1';
  caption.textContent = 'Kockadobás';
  var client = document.createElement('div');
  client.className = 'kd-client';
  var named = {};
  controls.forEach(function(control) {
    var element = document.createElement(control[0]);
    element.className = control[0] == 'span' ? 'kd-label kd-control' : 'kd-control';
    element.dataset.name = control[1];
    if (control[0] == 'input') {
      element.type = 'text';
      element.autocomplete = 'off';
      element.spellcheck = false;
      element.setAttribute('autocapitalize', 'off');
      element.setAttribute('aria-label', control[3]);
      element.setAttribute('aria-description', control[4]);
      element.maxLength = 2;
      element.value = control[2];
    } else {
      if (control[0] == 'button') element.type = 'button';
      element.textContent = control[2];
    }
    if (control[0] != 'span') element.tabIndex = -1;
    client.appendChild(element);
    named[control[1]] = element;
  });
  named.Button1.addEventListener('click', function() {
    var value = function(name) { return parseInt(named[name].value, 10) || 0; };
    var sum = value('Edit4');
    for (var i = 0; i < value('Edit1'); i++) {
      sum += 1 + Math.floor(Math.random() * Math.max(value('Edit2'), 1)) + value('Edit3');
    }
    named.Label5.textContent = String(sum);
  });
  form.appendChild(caption);
  form.appendChild(client);
  place.appendChild(form);
  document.getElementById('kockadobas').appendChild(place);
  named.Button1.focus();
}

if (document.currentScript && document.currentScript.hasAttribute('data-build')) kdBuildForm();
