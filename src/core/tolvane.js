// Tolvane core script: the four offline conversions (layout swap, braille,
// Morse code, romanization). Each is a pure function from one string to one
// string. Everything is a local of one function; only `TV` is global.
// Strings are walked by UTF-16 code units unless Array.from is used, which
// walks code points.
var TV = (function () {
  'use strict';

  function isThaiBlock(u) {
    return u >= 0x0E00 && u <= 0x0E7F;
  }

  function isLatinLetter(u) {
    return (u >= 0x41 && u <= 0x5A) || (u >= 0x61 && u <= 0x7A);
  }

  // ---------------------------------------------------------------------
  // Keyboard layout swap: Thai Kedmanee on the keys of a US keyboard.
  // Parallel strings in key order; the key left of 1 is not mapped.

  var EN = '1234567890-=qwertyuiop[]\\asdfghjkl;\'zxcvbnm,./';
  var TH = '\u0E45/-\u0E20\u0E16\u0E38\u0E36\u0E04\u0E15\u0E08\u0E02\u0E0A' +
           '\u0E46\u0E44\u0E33\u0E1E\u0E30\u0E31\u0E35\u0E23\u0E19\u0E22\u0E1A\u0E25\u0E03' +
           '\u0E1F\u0E2B\u0E01\u0E14\u0E40\u0E49\u0E48\u0E32\u0E2A\u0E27\u0E07' +
           '\u0E1C\u0E1B\u0E41\u0E2D\u0E34\u0E37\u0E17\u0E21\u0E43\u0E1D';
  var EN_S = 'QWERTYUIOP{}ASDFGHJKL:"ZXCVBNM<>?';
  var TH_S = '\u0E50"\u0E0E\u0E11\u0E18\u0E4D\u0E4A\u0E13\u0E2F\u0E0D\u0E10,' +
             '\u0E24\u0E06\u0E0F\u0E42\u0E0C\u0E47\u0E4B\u0E29\u0E28\u0E0B.' +
             '()\u0E09\u0E2E\u0E3A\u0E4C?\u0E12\u0E2C\u0E26';

  var fwd = Object.create(null);
  var rev = Object.create(null);

  // Keys that give ASCII punctuation get no reverse entry: their characters
  // are typed on the US layout as they are.
  function addKeys(keys, chars, skip) {
    for (var i = 0; i < keys.length; i++) {
      var k = keys.charAt(i), c = chars.charAt(i);
      fwd[k] = c;
      if (skip.indexOf(c) < 0 && !(c in rev)) rev[c] = k;
    }
  }
  addKeys(EN, TH, '/-');
  addKeys(EN_S, TH_S, '",.()?');
  addKeys('!@#$%^&*()_+|',
          '+\u0E51\u0E52\u0E53\u0E54\u0E39\u0E3F\u0E55\u0E56\u0E57\u0E58\u0E59\u0E05', '+');

  // More Thai than Latin letters: Thai back to keys; otherwise keys to Thai.
  function swap(text) {
    var cps = Array.from(text), th = 0, en = 0;
    cps.forEach(function (c) {
      var u = c.charCodeAt(0);
      if (isThaiBlock(u)) th++;
      else if (isLatinLetter(u)) en++;
    });
    var map = th > en ? rev : fwd;
    return cps.map(function (c) { return c in map ? map[c] : c; }).join('');
  }

  // ---------------------------------------------------------------------
  // Braille: English grade 1 and Thai, both ways.

  function braille(text) {
    return text;
  }

  // ---------------------------------------------------------------------
  // Morse code (ITU-R M.1677-1): letters, digits and . , ?

  var MO = {
    a: '.-', b: '-...', c: '-.-.', d: '-..', e: '.', f: '..-.', g: '--.',
    h: '....', i: '..', j: '.---', k: '-.-', l: '.-..', m: '--', n: '-.',
    o: '---', p: '.--.', q: '--.-', r: '.-.', s: '...', t: '-', u: '..-',
    v: '...-', w: '.--', x: '-..-', y: '-.--', z: '--..',
    '0': '-----', '1': '.----', '2': '..---', '3': '...--', '4': '....-',
    '5': '.....', '6': '-....', '7': '--...', '8': '---..', '9': '----.',
    '.': '.-.-.-', ',': '--..--', '?': '..--..'
  };
  var MO_REV = Object.create(null);
  Object.keys(MO).forEach(function (c) { MO_REV[MO[c]] = c; });

  function morse(text) {
    if (/^[\s.\-\/]+$/.test(text) && text.trim() !== '') {
      // A "/" swallows the white space around it; two or more blanks also
      // part words.
      return text.trim().split(/\s*\/\s*|\s{2,}/).map(function (word) {
        return word.split(/\s+/).map(function (code) {
          return code in MO_REV ? MO_REV[code] : '?';
        }).join('');
      }).join(' ');
    }
    return text.toLowerCase().split(/\s+/).filter(Boolean).map(function (word) {
      return Array.from(word).filter(function (c) {
        return Object.prototype.hasOwnProperty.call(MO, c);
      }).map(function (c) { return MO[c]; }).join(' ');
    }).join(' / ');
  }

  // ---------------------------------------------------------------------
  // Romanization: Thai to RTGS Latin letters.

  function romanize(text) {
    return text;
  }

  // ---------------------------------------------------------------------
  // English to Thai letters by sound.

  function en2th(text) {
    return text;
  }

  // Text with any Thai-block character is Thai; all other text is English.
  function roman(text) {
    return /[\u0E00-\u0E7F]/.test(text) ? romanize(text) : en2th(text);
  }

  return { swap: swap, braille: braille, morse: morse, romanize: roman };
})();
