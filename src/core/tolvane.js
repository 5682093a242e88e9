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
  // Braille: English grade 1 and Thai, both ways. Tables hold dot strings:
  // "1245" is dots 1, 2, 4 and 5; "-" joins the cells of one character.

  function cell(dots) {
    var mask = 0;
    for (var i = 0; i < dots.length; i++) mask |= 1 << (dots.charCodeAt(i) - 0x31);
    return String.fromCharCode(0x2800 + mask);
  }

  function cells(dots) {
    return dots.split('-').map(cell).join('');
  }

  // English grade 1: letters and six marks. No capital sign.
  var BR_DOTS = {
    a: '1', b: '12', c: '14', d: '145', e: '15', f: '124', g: '1245',
    h: '125', i: '24', j: '245', k: '13', l: '123', m: '134', n: '1345',
    o: '135', p: '1234', q: '12345', r: '1235', s: '234', t: '2345',
    u: '136', v: '1236', w: '2456', x: '1346', y: '13456', z: '1356',
    ',': '2', '.': '256', '?': '236', '!': '235', '\'': '3', '-': '36'
  };
  // Digits take the cells of a to j after a number sign.
  var NUM_DOTS = {
    '1': '1', '2': '12', '3': '14', '4': '145', '5': '15',
    '6': '124', '7': '1245', '8': '125', '9': '24', '0': '245'
  };
  var NUM_SIGN = cell('3456');
  var THAI_NUM_SIGN = cells('6-3456');

  var BR = Object.create(null), BR_REV = Object.create(null);
  Object.keys(BR_DOTS).forEach(function (ch) {
    BR[ch] = cell(BR_DOTS[ch]);
    BR_REV[BR[ch]] = ch;
  });
  BR[' '] = ' ';
  BR['\n'] = '\n';

  var NUM = Object.create(null), DIGIT_OF = Object.create(null);
  Object.keys(NUM_DOTS).forEach(function (d) {
    NUM[d] = cell(NUM_DOTS[d]);
    DIGIT_OF[NUM[d]] = +d;
  });

  function isBrailleBlock(u) {
    return u >= 0x2800 && u <= 0x28FF;
  }

  function isAsciiDigit(ch) {
    return ch >= '0' && ch <= '9' && ch.length === 1;
  }

  function toEnglish(text) {
    var inNumber = false;
    return Array.from(text.toLowerCase()).map(function (ch) {
      if (isAsciiDigit(ch)) {
        var sign = inNumber ? '' : NUM_SIGN;
        inNumber = true;
        return sign + NUM[ch];
      }
      inNumber = false;
      return ch in BR ? BR[ch] : ch;
    }).join('');
  }

  // English unless some cell other than the blank is neither a letter, a
  // mark nor the number sign.
  function isEnglishBraille(text) {
    for (var i = 0; i < text.length; i++) {
      var ch = text.charAt(i), u = text.charCodeAt(i);
      if (isBrailleBlock(u) && u !== 0x2800 && !(ch in BR_REV) && ch !== NUM_SIGN) return false;
    }
    return true;
  }

  // Letters a to j right after digits read as digits: grade 1 without a
  // letter sign cannot tell them apart.
  function fromEnglish(text) {
    var inNumber = false;
    return Array.from(text).map(function (ch) {
      if (ch === NUM_SIGN) {
        inNumber = true;
        return '';
      }
      if (inNumber && ch in DIGIT_OF) return String(DIGIT_OF[ch]);
      inNumber = false;
      return ch in BR_REV ? BR_REV[ch] : ch;
    }).join('');
  }

  // Thai braille: the writer `fwd` and the reader `back`, sharing the tables.
  var TBR = (function () {
    // Every assigned character of the Thai block.
    var raw = {
      // consonants
      'ก': '1245', 'ข': '13', 'ฃ': '356-13', 'ค': '136', 'ฅ': '36-136',
      'ฆ': '6-136', 'ง': '12456', 'จ': '245', 'ฉ': '34', 'ช': '346',
      'ซ': '2346', 'ฌ': '6-346', 'ญ': '6-13456', 'ฎ': '6-145', 'ฏ': '6-1256',
      'ฐ': '6-2345', 'ฑ': '6-23456', 'ฒ': '36-23456', 'ณ': '6-1345', 'ด': '145',
      'ต': '1256', 'ถ': '2345', 'ท': '23456', 'ธ': '356-23456', 'น': '1345',
      'บ': '1236', 'ป': '12346', 'ผ': '1234', 'ฝ': '1346', 'พ': '1456',
      'ฟ': '1246', 'ภ': '6-1456', 'ม': '134', 'ย': '13456', 'ร': '1235',
      'ล': '123', 'ว': '2456', 'ศ': '6-234', 'ษ': '36-234', 'ส': '234',
      'ห': '125', 'ฬ': '6-123', 'อ': '135', 'ฮ': '123456',
      // vowels and vowel letters
      'ะ': '1', '\u0E31': '345', '\u0E47': '3', 'า': '16', '\u0E34': '12',
      '\u0E35': '23', '\u0E38': '14', '\u0E39': '25', '\u0E36': '246',
      '\u0E37': '26', 'เ': '124', 'แ': '126', 'โ': '24', 'ำ': '1356',
      'ไ': '156', 'ใ': '156-2', 'ฤ': '1235-2', 'ฦ': '123-2',
      // tone marks and signs
      '\u0E48': '35', '\u0E49': '256', '\u0E4A': '2356', '\u0E4B': '236',
      'ๆ': '2', '\u0E4C': '356', '\u0E4D': '5', '\u0E3A': '3', 'ฯ': '56-23',
      '฿': '4-12', 'ๅ': '5-16', '\u0E4E': '4-15', '๏': '4-14', '๚': '4-256',
      '๛': '4-23',
      // digits
      '๑': '1', '๒': '12', '๓': '14', '๔': '145', '๕': '15', '๖': '124',
      '๗': '1245', '๘': '125', '๙': '24', '๐': '245'
    };
    var M = Object.create(null);
    Object.keys(raw).forEach(function (ch) { M[ch] = cells(raw[ch]); });

    var CONS = 'กขฃคฅฆงจฉชซฌญฎฏฐฑฒณดตถทธนบปผฝพฟภมยรลวศษสหฬอฮ';
    var TONES = '\u0E48\u0E49\u0E4A\u0E4B';
    var TDIG = '๐๑๒๓๔๕๖๗๘๙';
    var HAN_AKAT = '\u0E31', THANTHAKHAT = '\u0E4C', NIKHAHIT = '\u0E4D';
    var SARA_I = '\u0E34';
    var UA = cells('15'), UA_TEXT = HAN_AKAT + 'ว';

    // Written with fixed cells wherever they occur, longest key first.
    var EXC = {
      'ฯลฯ': '56-123',
      'เทอม': '124-23456-135-134',
      'เทอญ': '124-23456-135-6-13456',
      'เคอย': '124-136-135-13456',
      'เสมอง': '124-234-134-135-12456',
      'เทรา': '23456-1235-235',
      'เหรา': '124-125-1235-16',
      'แกวะ': '126-1245-2456-1',
      'แสยะ': '234-13456-126-1',
      'เตมีย': '124-1256-134-23-13456',
      'เสรีย': '124-234-1235-23-13456',
      'เสถีย': '234-2345-12356',
      'เผอิญ': '1234-135-146-6-13456',
      'เตชิน': '124-1256-346-12-1345',
      'ทะเลอะไร': '23456-1-124-123-135-1-156-1235',
      'เพลาค\u0E33\u0E48': '124-1456-123-16-136-1356-35', // sara am, then mai ek
      'เพลานี้': '124-1456-123-16-1345-23-256'
    };
    var EXK = Object.keys(EXC).sort(function (a, b) { return b.length - a.length; });
    var EXK_AT = byFirst(EXK);

    // Compound vowels: leading vowel, form after the consonant or cluster
    // ("T" an optional tone mark), cells, cluster first letters, cluster
    // second letters, 1 if a tone mark may follow a cluster.
    var PAT = [
      ['เ', '\u0E35Tย', '12356', 'กคจฉตปพสห', 'วรลศษบงนมย', 1],
      ['เ', '\u0E37Tอ', '12345', 'กขคมปพสห', 'งรลมยน', 1],
      ['เ', 'Tาะ', '135-1', 'กคฉทปพสห', 'รลยมพน', 1],
      ['เ', 'Tา', '235', 'กขคศฉปพห', 'รลยมงนว', 1],
      ['เ', 'Tะ', '124-1', 'ขผพห', 'ล', 0],
      ['เ', '\u0E34', '146', 'กขคจทฉถตผพสห', 'รลชอย', 0],
      ['เ', 'Tอ', '146', 'กขปบผสห', 'รลยนม', 1],
      ['แ', 'ะ', '126-1', 'กขคผห', 'รลวมย', 0],
      ['โ', 'Tะ', '24-1', 'บผพ', 'รลย', 0]
    ];
    var FORM_EIA = PAT[0][1], FORM_OE = PAT[6][1];
    // Text after เ◌อ that makes it no compound (เทออก, not เทอ + อก).
    var VETO_OE = ['ย\u0E48', 'ย\u0E39\u0E48', 'ยาก', 'อก'];

    // One character of `set`; false for a longer or missing piece.
    function isOne(set, ch) {
      return typeof ch === 'string' && ch.length === 1 && set.indexOf(ch) >= 0;
    }
    function isC(ch) { return isOne(CONS, ch); }
    function isT(ch) { return isOne(TONES, ch); }
    function isDigit(ch) { return isAsciiDigit(ch) || isOne(TDIG, ch); }

    function startsWith(text, i, key) {
      return text.substr(i, key.length) === key;
    }

    // Keys grouped by their first character, each group in list order, so
    // a scan tries only the keys that can match.
    function byFirst(keys) {
      var groups = Object.create(null);
      keys.forEach(function (key) {
        var first = key.charAt(0);
        (groups[first] = groups[first] || []).push(key);
      });
      return groups;
    }

    function firstKey(groups, text, i) {
      var keys = groups[text.charAt(i)] || [];
      for (var k = 0; k < keys.length; k++) {
        if (startsWith(text, i, keys[k])) return keys[k];
      }
      return null;
    }

    function tryPat(text, j, form, toneOk) {
      var k = j, tone = '';
      for (var f = 0; f < form.length; f++) {
        var want = form.charAt(f), ch = text.charAt(k);
        if (want === 'T') {
          if (isT(ch)) {
            if (!toneOk) return null;
            tone = ch;
            k++;
          }
        } else if (ch === want) {
          k++;
        } else {
          return null;
        }
      }
      return [k - j, tone];
    }

    function sara(text, i, lead) {
      for (var r = 0; r < PAT.length; r++) {
        var row = PAT[r];
        if (row[0] !== lead) continue;
        var options = [1];
        if (isOne(row[3], text.charAt(i + 1)) && isOne(row[4], text.charAt(i + 2))) options.push(2);
        for (var o = 0; o < options.length; o++) {
          var n = options[o];
          if (!isC(text.charAt(i + 1))) continue;
          var m = tryPat(text, i + 1 + n, row[1], n === 1 || row[5] === 1);
          if (!m) continue;
          var after = i + 1 + n + m[0];
          if (row[1] === FORM_OE && VETO_OE.some(function (v) { return startsWith(text, after, v); })) continue;
          if (row[1] === FORM_EIA && n === 2 && !m[1] &&
              (after >= text.length || text.charAt(after) === THANTHAKHAT)) continue;
          var out = M[text.charAt(i + 1)] + (n === 2 ? M[text.charAt(i + 2)] : '') + cells(row[2]);
          var length = 1 + n + m[0];
          if (row[2] === '146' && text.charAt(after) === 'ะ') {
            out += M['ะ'];
            length++;
          }
          if (m[1]) out += M[m[1]];
          return [length, out];
        }
      }
      return null;
    }

    var NONE = 0, THAI_DIGITS = 1, ASCII_DIGITS = 2;

    function conv(text) {
      var out = '', i = 0, state = NONE;
      while (i < text.length) {
        var c = text.charAt(i), next = text.charAt(i + 1);
        if (isOne(TDIG, c)) {
          if (state !== THAI_DIGITS) out += THAI_NUM_SIGN;
          state = THAI_DIGITS;
          out += M[c];
          i++;
          continue;
        }
        if (isAsciiDigit(c)) {
          if (state !== ASCII_DIGITS) out += NUM_SIGN;
          state = ASCII_DIGITS;
          out += NUM[c];
          i++;
          continue;
        }
        if ((c === '.' || c === ',') && state !== NONE && isDigit(next)) {
          out += BR[c];
          i++;
          continue;
        }
        state = NONE;
        var key = firstKey(EXK_AT, text, i);
        if (key) {
          out += cells(EXC[key]);
          i += key.length;
          continue;
        }
        if (c === 'เ' || c === 'แ' || c === 'โ') {
          var m = sara(text, i, c);
          if (m) {
            out += m[1];
            i += m[0];
            continue;
          }
        }
        if (c === HAN_AKAT && next === 'ว') {
          out += UA;
          i += 2;
          continue;
        }
        if (c === HAN_AKAT && isT(next) && text.charAt(i + 2) === 'ว') {
          out += UA + M[next];
          i += 3;
          continue;
        }
        if (isC(c) && next === NIKHAHIT) {
          out += M[NIKHAHIT] + M[c];
          i += 2;
          continue;
        }
        if (isT(c) && (next === 'ะ' || next === 'ำ')) {
          out += M[next] + M[c];
          i += 2;
          continue;
        }
        var lower = c.toLowerCase();
        out += c in M ? M[c] : lower in BR ? BR[lower] : c;
        i++;
      }
      return out;
    }

    // Reading: cells to tokens, then tokens to print order. A compound token
    // carries the body of a vowel whose leading เ still has to be placed.
    function Compound(body) {
      this.body = body;
    }

    var REV = null, RK = null, RK_AT = null;

    // Digits, ฃ, phinthu and lakkhangyao share every cell with other
    // entries and are never read. The tables are kept only once all three
    // are whole, so a call that fails half-way leaves none behind.
    function buildRev() {
      var rev = Object.create(null);
      Object.keys(M).forEach(function (ch) {
        if (!isOne(TDIG, ch) && !isOne('ฃ\u0E3Aๅ', ch)) rev[M[ch]] = ch;
      });
      rev[cell('146')] = new Compound('อ');
      rev[cell('12356')] = new Compound('\u0E35ย');
      rev[cell('12345')] = new Compound('\u0E37อ');
      rev[cell('235')] = new Compound('า');
      rev[UA] = UA_TEXT;
      var keys = Object.keys(rev).sort(function (a, b) { return b.length - a.length; });
      var keysAt = byFirst(keys);
      REV = rev;
      RK = keys;
      RK_AT = keysAt;
    }

    function tokens(text) {
      var toks = [], i = 0, mode = NONE;
      while (i < text.length) {
        var c = text.charAt(i);
        if (startsWith(text, i, THAI_NUM_SIGN)) {
          mode = THAI_DIGITS;
          i += THAI_NUM_SIGN.length;
          continue;
        }
        if (c === NUM_SIGN) {
          mode = ASCII_DIGITS;
          i++;
          continue;
        }
        if (mode !== NONE) {
          if (c in DIGIT_OF) {
            toks.push(mode === THAI_DIGITS ? TDIG.charAt(DIGIT_OF[c]) : String(DIGIT_OF[c]));
            i++;
            continue;
          }
          if ((c === BR['.'] || c === BR[',']) && text.charAt(i + 1) in DIGIT_OF) {
            toks.push(BR_REV[c]);
            i++;
            continue;
          }
          mode = NONE;
        }
        var key = firstKey(RK_AT, text, i);
        if (key) {
          toks.push(REV[key]);
          i += key.length;
        } else {
          toks.push(c);
          i++;
        }
      }
      return toks;
    }

    // How many pieces at the end of `out` the leading vowel goes in front
    // of: stricter than the writer, so a pair such as สม splits again.
    function cluster(lead, body, out) {
      var row = PAT.filter(function (r) { return r[0] === lead && r[1].replace('T', '') === body; })[0];
      var last = out[out.length - 1], second = out[out.length - 2], third = out[out.length - 3];
      if (!isC(last)) return 0;
      if (isC(second) && isOne(row[3], second) && isOne(row[4], last) && !isOne('เแโไใ', third) &&
          ((isOne('รลว', last) && isOne('กขคปพผบดตทฟสศจซ', second)) || second === 'ห')) return 2;
      return 1;
    }

    function back(text) {
      if (!REV) buildRev();
      var toks = tokens(text), out = [];
      for (var p = 0; p < toks.length; p++) {
        var c = toks[p], nx = toks[p + 1], last = out[out.length - 1];
        var n, moved, tone;
        if (c instanceof Compound) {
          var B = c.body, k = isT(nx) ? p + 2 : p + 1, vowel = B;
          if (B === 'า' && toks[k] === 'ะ') vowel = 'าะ';
          else if (B === 'อ' && isC(toks[k]) && toks[k] !== 'ร' && toks[k] !== 'ย' &&
                   toks[k + 1] !== THANTHAKHAT) vowel = SARA_I;
          n = cluster('เ', vowel, out);
          if (n === 0) {
            out.push(B);
            continue;
          }
          tone = '';
          if (isT(nx)) {
            tone = nx;
            p++;
          }
          moved = out.splice(out.length - n, n);
          var body = B;
          if (B === 'า' && toks[p + 1] === 'ะ') {
            body = 'าะ';
            p++;
          } else if (B === 'อ' && toks[p + 1] === 'ะ') {
            body = 'อะ';
            p++;
            if (!tone && isT(toks[p + 1])) tone = toks[++p];
          } else if (vowel === SARA_I) {
            body = SARA_I;
          }
          // A vowel above the consonant stands before the tone mark.
          var above = isOne('\u0E34\u0E35\u0E37', body.charAt(0));
          out.push('เ');
          out.push.apply(out, moved);
          out.push(above ? body.charAt(0) + tone + body.slice(1) : tone + body);
        } else if (c === 'ธ' && nx !== THANTHAKHAT && !(nx === 'ร' && toks[p + 2] === 'ร') &&
                   ((isOne('ทคตรสดษณฑกปพมลฟ', last) && isC(out[out.length - 2])) ||
                    (out[out.length - 2] === HAN_AKAT && isC(last)))) {
          out.push(THANTHAKHAT, 'ท');
        } else if ((c === 'อ' && nx === 'ะ' && isC(last) && toks[p + 2] !== 'ไ') ||
                   (isOne('เแโ', c) && nx === 'ะ' && isC(last))) {
          var lead = c === 'อ' ? 'เ' : c;
          n = cluster(lead, c === 'อ' ? 'าะ' : 'ะ', out);
          moved = out.splice(out.length - n, n);
          p++;
          tone = isT(toks[p + 1]) ? toks[++p] : '';
          out.push(lead);
          out.push.apply(out, moved);
          out.push(tone + (c === 'อ' ? 'าะ' : 'ะ'));
        } else if ((c === 'ะ' || c === 'ำ') && isT(nx)) {
          out.push(nx + c);
          p++;
        } else if (c === UA_TEXT && isT(nx)) {
          out.push(HAN_AKAT + nx + 'ว');
          p++;
        } else if (c === NIKHAHIT && isC(nx)) {
          out.push(nx + NIKHAHIT);
          p++;
        } else {
          out.push(c);
        }
      }
      return out.join('');
    }

    return { fwd: conv, back: back };
  })();

  // Any cell is read back; otherwise Thai text is written in Thai braille
  // and everything else in English.
  function braille(text) {
    var thai = false;
    for (var i = 0; i < text.length; i++) {
      var u = text.charCodeAt(i);
      if (isBrailleBlock(u)) return isEnglishBraille(text) ? fromEnglish(text) : TBR.back(text);
      if (isThaiBlock(u)) thai = true;
    }
    return thai ? TBR.fwd(text) : toEnglish(text);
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
  //
  // A word is read as the cheapest chain of pieces: lexicon entries and
  // syllable readings. Costs rank readings: a lexicon hit costs 0.16-0.28, a
  // syllable with a written vowel about 0.9, one with an unwritten vowel 1 or
  // more. Ties go to the reading found first, so candidate order matters.

  // Consonant, RTGS initial, RTGS final, cost as the final of a syllable
  // whose vowel is not written. Eight letters never close a syllable.
  var CONSONANTS = [
    ['ก', 'k', 'k', 0.15], ['ข', 'kh', 'k', 0.6], ['ฃ', 'kh'],
    ['ค', 'kh', 'k', 0.5], ['ฅ', 'kh'], ['ฆ', 'kh', 'k', 0.6],
    ['ง', 'ng', 'ng', 0], ['จ', 'ch', 't', 0.4], ['ฉ', 'ch'],
    ['ช', 'ch', 't', 0.4], ['ซ', 's', 't', 0.7], ['ฌ', 'ch', 't', 0.8],
    ['ญ', 'y', 'n', 0.5], ['ฎ', 'd', 't', 0.6], ['ฏ', 't', 't', 0.6],
    ['ฐ', 'th', 't', 0.6], ['ฑ', 'th', 't', 0.6], ['ฒ', 'th', 't', 0.6],
    ['ณ', 'n', 'n', 0.3], ['ด', 'd', 't', 0.15], ['ต', 't', 't', 0.3],
    ['ถ', 'th', 't', 0.6], ['ท', 'th', 't', 0.45], ['ธ', 'th', 't', 0.45],
    ['น', 'n', 'n', 0], ['บ', 'b', 'p', 0.15], ['ป', 'p', 'p', 0.3],
    ['ผ', 'ph'], ['ฝ', 'f'], ['พ', 'ph', 'p', 0.4],
    ['ฟ', 'f', 'p', 0.6], ['ภ', 'ph', 'p', 0.5], ['ม', 'm', 'm', 0],
    ['ย', 'y', 'i', 0.1], ['ร', 'r', 'n', 0.35], ['ล', 'l', 'n', 0.35],
    ['ว', 'w', 'o', 0.2], ['ศ', 's', 't', 0.45], ['ษ', 's', 't', 0.45],
    ['ส', 's', 't', 0.4], ['ห', 'h'], ['ฬ', 'l', 'n', 0.6],
    ['อ', ''], ['ฮ', 'h']
  ];
  var RT_I = Object.create(null), RT_F = Object.create(null), FCOST = Object.create(null);
  CONSONANTS.forEach(function (row) {
    RT_I[row[0]] = row[1];
    if (row.length > 2) {
      RT_F[row[0]] = row[2];
      FCOST[row[0]] = row[3];
    }
  });

  var INDIC_F = 'ศษฐฒฏธภฎ';  // Indic finals that may also open a linking syllable
  var LEAD = 'เแโใไ';        // vowels written before their consonant
  var DEP = 'ะัาำิีึืุู็';    // dependent vowel signs
  var TONE = '่้๊๋';
  var SON = 'งญนมยรลว';       // sonorants a silent ห may lead
  var SILENT = '\u0E3A';     // stands for letters silenced by the thanthakhat

  var CLUSTER = Object.create(null);
  ['กร', 'กล', 'กว', 'ขร', 'ขล', 'ขว', 'คร', 'คล', 'คว', 'ตร',
   'ปร', 'ปล', 'พร', 'พล', 'ผล', 'บล', 'ดร', 'ฟร', 'ฟล', 'ทร'
  ].forEach(function (pair) { CLUSTER[pair] = true; });

  // `c` is one code point or undefined (past the end of the word).
  function inSet(set, c) {
    return c !== undefined && set.indexOf(c) >= 0;
  }

  function isC(c) {
    return c !== undefined && c in RT_I;
  }

  function isDep(c) {
    return inSet(DEP, c);
  }

  function hasFinal(c) {
    return c !== undefined && c in RT_F;
  }

  function isCluster(c, n) {
    return n !== undefined && CLUSTER[c + n] === true;
  }

  // Letters silenced by the thanthakhat become one silent marker: first a
  // silent pair before ร์ after a sounded consonant (จันทร์), then a single
  // consonant with its i or u vowel (ศักดิ์, พุทธิ์).
  function norm(text) {
    return text
      .replace(/([\u0E01-\u0E2E])[\u0E01-\u0E2C\u0E2E]\u0E23\u0E4C/g, '$1' + SILENT)
      .replace(/[\u0E01-\u0E2E][\u0E34\u0E38]?\u0E4C/g, SILENT);
  }

  function keyNorm(text) {
    return norm(text).replace(/[\u0E48-\u0E4B]/g, '');
  }

  // Positions of the current word whose letter carried a tone mark.
  var TONED = [];

  // Readings of the consonant at w[i]: silent ห or อ leaders and true
  // clusters first, then the letter alone.
  function onsets(w, i, lead) {
    var c = w[i], n = w[i + 1], out = [];
    if (!isC(c)) return out;
    var silentH = c === 'ห' && inSet(SON, n);
    if (silentH) out.push({ r: RT_I[n], len: 2, cost: 0 });
    if (c === 'อ' && n === 'ย') out.push({ r: 'y', len: 2, cost: 0 });
    if (isCluster(c, n) && (lead || w[i + 2] !== undefined)) {
      out.push({ r: RT_I[c] + RT_I[n], len: 2, cost: 0.05, cl: 1 });
    }
    out.push({ r: RT_I[c], len: 1, cost: silentH ? 0.8 : 0 });
    return out;
  }

  // Split-off readings nest once per consonant between a leading vowel and
  // its own consonant. Thai words nest once, rarely twice; the bound keeps a
  // leading vowel before thousands of consonants from recursing without end.
  var SPLIT_MAX = 8;

  // Syllable readings that begin at w[i], as {end, rom, cost}, in order of
  // preference for equal costs. `head`, when given, stands in for w[i]: the
  // split-off reading of a leading vowel re-reads the word with the vowel
  // moved onto the consonant after the one it splits off, `depth` times.
  function sylls(w, i, head, depth) {
    var c = head === undefined ? w[i] : head;
    var leadSyl = inSet(LEAD, c);
    var out = [];

    function add(end, rom, cost) {
      out.push({ end: end, rom: rom, cost: cost });
    }

    // The vowel is read up to j; offer the syllable with and without a final
    // at j. opt 1: a final is optional at its FCOST; opt 2: required if
    // possible, at its FCOST.
    function fin(j, rom, cost, opt) {
      var f = w[j], nx = w[j + 1], after = w[j + 2];
      var possible = isC(f) && !TONED[j] && !isDep(nx) && !(f === 'ร' && nx === 'ร');
      if (possible && hasFinal(f)) {
        var F = RT_F[f], again = F + '-' + RT_I[f] + 'a';
        var x = opt ? FCOST[f] : (f === 'ร' || f === 'ล') ? 0.2 : 0;
        add(j + 1, rom + F, cost + x);
        if (nx === 'ร' && j + 2 === w.length && f !== 'ร') add(j + 2, rom + F, cost + 0.2);
        if (nx === f && !isDep(after) && after !== 'อ') add(j + 2, rom + again, cost);
        if (inSet('ตทธชจฐ', f) && (nx === 'ย' || nx === 'ญ') && after !== undefined) {
          add(j + 1, rom + again, cost - 0.1);
        }
        if (inSet(INDIC_F, f) && isC(nx) && !inSet('ชจฉ', nx) && after !== undefined &&
            RT_I[nx].charAt(0) !== RT_I[f].charAt(0)) {
          add(j + 1, rom + again, cost - 0.05);
        }
      }
      if (possible && opt === 2) return;
      add(j, rom, cost + (isC(f) && !opt && !leadSyl && nx !== 'อ' ? 0.4 : 0));
    }

    if (leadSyl) {
      leadVowel(w, i, c, depth || 0, add, fin);
      return out;
    }
    if (c === 'ฤ') {
      add(i + 1, 'rue', 1);
      fin(i + 1, 'ri', 1.2, 1);
      return out;
    }
    if (isC(c) && w[i + 1] === 'ฤ') {
      var s = RT_I[c] + 'r' + (inSet('พคมน', c) ? 'ue' : 'i');
      fin(i + 2, s, 0.9, 0);
      if (w[i + 2] === 'ษ' && isC(w[i + 3])) add(i + 3, s + 't-sa', 0.9);
    }
    onsets(w, i, false).forEach(function (o) {
      consonantSyllable(w, i, o, add, fin);
    });
    return out;
  }

  // A syllable led by the vowel c at w[i] (เ แ โ ใ ไ).
  function leadVowel(w, i, c, depth, add, fin) {
    var c1 = w[i + 1], c2 = w[i + 2], c3 = w[i + 3];
    var lastC3 = c === 'แ' && isC(c3) && i + 4 === w.length;
    if (depth < SPLIT_MAX && isC(c1) && isC(c2) && !isCluster(c1, c2) && !(c1 === 'ห' && inSet(SON, c2)) &&
        !(c1 === 'อ' && c2 === 'ย') && c3 !== 'ะ' &&
        (isDep(c3) || c3 === 'อ' || c3 === 'ย' || (lastC3 && hasFinal(c3)))) {
      // An unwritten "a" after c1; the vowel belongs to the syllable of c2.
      sylls(w, i + 1, c, depth + 1).forEach(function (x) {
        add(x.end, RT_I[c1] + 'a-' + x.rom, x.cost + (lastC3 ? 0.2 : 1.9));
      });
    }
    onsets(w, i + 1, true).forEach(function (o) {
      var j = i + 1 + o.len, a = w[j], b = w[j + 1], k = o.cost + 0.9, r = o.r;
      if (c === 'เ') {
        if (a === '็') {
          fin(j + 1, r + 'e', k);
          if (b === 'ว') add(j + 2, r + 'eo', k);
        } else if (a === 'า' && b === 'ะ') add(j + 2, r + 'o', k);
        else if (a === 'า') add(j + 1, r + 'ao', k);
        else if (a === 'ี' && b === 'ย') {
          if (w[j + 2] === 'ะ') add(j + 3, r + 'ia', k);
          else fin(j + 2, r + 'ia', k);
        } else if (a === 'ื' && b === 'อ') {
          if (w[j + 2] === 'ะ') add(j + 3, r + 'uea', k);
          else fin(j + 2, r + 'uea', k);
        } else if (a === 'ิ') fin(j + 1, r + 'oe', k);
        else if (a === 'อ') add(b === 'ะ' ? j + 2 : j + 1, r + 'oe', k);
        else if (a === 'ย' && !isDep(b)) add(j + 1, r + 'oei', k);
        else if (a === 'ะ') add(j + 1, r + 'e', k);
        else fin(j, r + 'e', k);
      } else if (c === 'แ') {
        if (a === 'ะ') add(j + 1, r + 'ae', k);
        else fin(a === '็' ? j + 1 : j, r + 'ae', k);
      } else if (c === 'โ') {
        if (a === 'ะ') add(j + 1, r + 'o', k);
        else fin(j, r + 'o', k);
      } else {
        if (a === 'ย' && !isDep(b)) add(j + 1, r + 'ai', k);
        add(j, r + 'ai', k);
      }
    });
  }

  // The syllables of onset o at w[i] whose vowel follows the onset.
  function consonantSyllable(w, i, o, add, fin) {
    var j = i + o.len, a = w[j], b = w[j + 1], k = o.cost, r = o.r;
    if (o.cl && !isDep(a) && !isC(a)) return;
    if (a === 'ั') {
      if (b === 'ว') {
        if (w[j + 2] === 'ะ') add(j + 3, r + 'ua', k + 0.9);
        else fin(j + 2, r + 'ua', k + 0.9);
      } else {
        if (b === 'ย' && !isDep(w[j + 2])) add(j + 2, r + 'ai', k + 0.9);
        fin(j + 1, r + 'a', k + 0.95, 2);
      }
    } else if (a === 'า') {
      if (b === 'ะ') add(j + 2, r + 'a', k + 0.9);
      else fin(j + 1, r + 'a', k + 0.9);
    } else if (a === 'ำ') add(j + 1, r + 'am', k + 0.9);
    else if (a === 'ะ') add(j + 1, r + 'a', k + 0.9);
    else if (a === 'ิ' || a === 'ี') {
      if (b === 'ย') add(j + 1, r + 'i', k + 0.9);
      else fin(j + 1, r + 'i', k + 0.9);
    } else if (a === 'ึ') fin(j + 1, r + 'ue', k + 0.9);
    else if (a === 'ื') fin(b === 'อ' ? j + 2 : j + 1, r + 'ue', k + 0.9);
    else if (a === 'ุ' || a === 'ู') {
      if (a === 'ุ' && b === 'ร' && isC(w[j + 2]) && !TONED[j + 1]) add(j + 2, r + 'u-ra', k + 0.85);
      fin(j + 1, r + 'u', k + 0.9);
    } else if (a === '็') fin(j + 1, r + 'o', k + 1);
    else if (a === 'ร' && b === 'ร') {
      var f = w[j + 2];
      if (hasFinal(f) && !isDep(w[j + 3])) add(j + 3, r + 'a' + RT_F[f], k + 0.9);
      add(j + 2, r + 'an', k + 1);
    } else unwrittenVowel(w, i, o, add);
  }

  // No vowel sign after the onset: อ or ว as the vowel, a Pali-style ร, an
  // unwritten "o" with a final, an unwritten "a". Each that applies adds.
  function unwrittenVowel(w, i, o, add) {
    var j = i + o.len, a = w[j], b = w[j + 1], k = o.cost, r = o.r;
    if (a === 'อ' && !isDep(b)) {
      if (hasFinal(b) && !TONED[j + 1] && !isDep(w[j + 2])) add(j + 2, r + 'o' + RT_F[b], k + 0.95);
      add(j + 1, r + 'o', k + 1);
    }
    if (a === 'ว' && !isDep(b) && hasFinal(b) && !isDep(w[j + 2])) {
      add(j + 2, r + 'ua' + RT_F[b], k + 1);
    }
    if (i === 0 && !o.cl && a === 'ร' && !TONED[j] && b !== undefined && b !== 'อ' && b !== 'ร') {
      if (isC(b)) add(j + 1, r + 'o-ra', k + 1.2);
      else if (isDep(b) && b !== 'ั') add(j, r + 'o', k + 1.4);
    }
    if (hasFinal(a) && a !== 'ว' && a !== 'ย' && !TONED[j] && !isDep(b) && b !== 'อ') {
      add(j + 1, r + 'o' + RT_F[a], k + 1 + FCOST[a]);
    }
    add(j, r + 'a', k + (j >= w.length || a === SILENT ? 2.6 : 1.6));
  }

  // Pronunciation lexicon: Thai word ":" reading ["/" linking form], entries
  // separated by "|". The linking form is read when another consonant
  // follows inside the same word.
  var LEX_SRC = [
    // places & place morphemes
    'กรุงเทพ:krung-thep|มหานคร:ma-ha-na-khon|กาญจนบุรี:kan-cha-na-bu-ri',
    'กาฬสินธุ์:ka-la-sin|กำแพงเพชร:kam-phaeng-phet|ฉะเชิงเทรา:cha-choeng-sao',
    'ชัยภูมิ:chai-ya-phum|นครปฐม:na-khon-pa-thom|นครพนม:na-khon-pha-nom',
    'นครราชสีมา:na-khon-rat-cha-si-ma|นครศรีธรรมราช:na-khon-si-tham-ma-rat',
    'นครสวรรค์:na-khon-sa-wan|นราธิวาส:na-ra-thi-wat|อยุธยา:a-yut-tha-ya',
    'พัทลุง:phat-tha-lung|พิจิตร:phi-chit|เพชรบุรี:phet-cha-bu-ri',
    'เพชรบูรณ์:phet-cha-bun|มหาสารคาม:ma-ha-sa-ra-kham|ยโสธร:ya-so-thon',
    'ราชบุรี:rat-cha-bu-ri|ศรีสะเกษ:si-sa-ket|สกลนคร:sa-kon-na-khon',
    'สมุทรปราการ:sa-mut-pra-kan|สมุทรสงคราม:sa-mut-song-khram',
    'สมุทรสาคร:sa-mut-sa-khon|สระแก้ว:sa-kaeo|สระบุรี:sa-ra-bu-ri',
    'อำนาจเจริญ:am-nat-cha-roen|อุดรธานี:u-don-tha-ni|อุตรดิตถ์:ut-ta-ra-dit',
    'อุบลราชธานี:u-bon-rat-cha-tha-ni|บุรี:bu-ri|นคร:na-khon|ราช:rat/rat-cha',
    'ธานี:tha-ni|สมุทร:sa-mut|เพชร:phet|ศรี:si|สุวรรณภูมิ:su-wan-na-phum',
    'สัมพันธวงศ์:sam-phan-tha-wong|สาทร:sa-thon|จตุจักร:cha-tu-chak',
    'ราชเทวี:rat-cha-the-wi|ภาษีเจริญ:pha-si-cha-roen|ประเวศ:pra-wet',
    'พระโขนง:phra-kha-nong|ราษฎร์บูรณะ:rat-bu-ra-na',
    'ราชดำเนิน:rat-cha-dam-noen|รัชดาภิเษก:rat-cha-da-phi-sek',
    'พหลโยธิน:pha-hon-yo-thin|เพชรเกษม:phet-ka-sem',
    'วิภาวดีรังสิต:wi-pha-wa-di-rang-sit|อนุสาวรีย์:a-nu-sa-wa-ri',
    'อรัญประเทศ:a-ran-ya-pra-thet|ศรีราชา:si-ra-cha|สัตหีบ:sat-ta-hip',
    'ธัญบุรี:than-ya-bu-ri|นครชัยศรี:na-khon-chai-si',
    'สหรัฐอเมริกา:sa-ha-rat-a-me-ri-ka|เยอรมนี:yoe-ra-ma-ni',
    'ออสเตรเลีย:ot-sa-tre-lia|รัตนโกสินทร์:rat-ta-na-ko-sin',
    'ทวารวดี:tha-wa-ra-wa-di|ศรีวิชัย:si-wi-chai|อโยธยา:a-yo-tha-ya',
    'สัชนาลัย:sat-cha-na-lai|ศรีสัชนาลัย:si-sat-cha-na-lai',
    'หริภุญชัย:ha-ri-phun-chai|ตะนาวศรี:ta-nao-si|ราชประสงค์:rat-cha-pra-song',
    'เจริญกรุง:cha-roen-krung|เจริญนคร:cha-roen-na-khon',
    'ราชวิถี:rat-cha-wi-thi|ราชปรารภ:rat-cha-pra-rop',
    'ประชาอุทิศ:pra-cha-u-thit|เทเวศร์:the-wet|บางขุนพรหม:bang-khun-phrom',
    'ท่าพระจันทร์:tha-phra-chan|วัดเบญจมบพิตร:wat-ben-cha-ma-bo-phit',
    'นวนคร:na-wa-na-khon|ศรีนครินทร์:si-na-kha-rin|พุทธมณฑล:phut-tha-mon-thon',
    'ราชดำริ:rat-cha-dam-ri|มหา:ma-ha|ศีขรภูมิ:si-kho-ra-phum',
    'ราชบพิธ:rat-cha-bo-phit|บพิธ:bo-phit|อันดามัน:an-da-man',
    // name morphemes
    'ภูมิ:phum/phu-mi|ภูมิพล:phu-mi-phon|วชิราลงกรณ:wa-chi-ra-long-kon',
    'วชิร:wa-chi-ra|มหิดล:ma-hi-don|จักรี:chak-kri',
    'อานันทมหิดล:a-nan-tha-ma-hi-don|สมศรี:som-si|สมบัติ:som-bat',
    'ประเสริฐ:pra-soet|ยิ่งลักษณ์:ying-lak|ลักษณ์:lak|ยุทธ:yut',
    'ธนากร:tha-na-kon|รัตนา:rat-ta-na|รัตน:rat-ta-na|ภัทร:phat|ภัทรา:phat-tra',
    'กมล:ka-mon|อรุณ:a-run|เกียรติ:kiat|ณัฐ:nat|ศุภชัย:su-pha-chai|ศุภ:sup',
    'นพดล:nop-pha-don|ธรรมะ:tham-ma|สุรเชษฐ์:su-ra-chet|วีรศักดิ์:wi-ra-sak',
    'พัชรา:phat-cha-ra|กาญจน์:kan|จิตร:chit|จิตรา:chit-tra|ศิริพร:si-ri-phon',
    'สุนทรี:sun-tha-ri|ทรงศักดิ์:song-sak|ทรง:song|นรินทร์:na-rin|นเรศ:na-ret',
    'นเรศวร:na-re-suan|ธเนศ:tha-net|อภิชาติ:a-phi-chat|เกษม:ka-sem',
    'เกษมสันต์:ka-sem-san|เพ็ญศรี:phen-si|กัลยา:kan-la-ya|รัชนี:rat-cha-ni',
    'สุภาพร:su-pha-phon|ศศิธร:sa-si-thon|วราภรณ์:wa-ra-phon|ธนพล:tha-na-phon',
    'ชาติชาย:chat-chai|ธนาธร:tha-na-thon|ประวิตร:pra-wit|เศรษฐา:set-tha',
    'สมัคร:sa-mak|สฤษดิ์:sa-rit|ปัทมา:pat-ta-ma|พิมพ์ชนก:phim-cha-nok',
    'กนกวรรณ:ka-nok-wan|ศุภลักษณ์:su-pha-lak|ทิพวรรณ:thip-pha-wan',
    'ประภาพร:pra-pha-phon|พรทิพย์:phon-thip|สุชาติ:su-chat',
    'สุพัตรา:su-phat-tra|ชัยวัฒน์:chai-ya-wat|ธีรพงษ์:thi-ra-phong',
    'ธีรวัฒน์:thi-ra-wat|พงศกร:phong-sa-kon|ธนวัฒน์:tha-na-wat',
    'อิทธิพล:it-thi-phon|ภาคภูมิ:phak-phum|เอกชัย:ek-ka-chai|วิมล:wi-mon',
    'วิมลรัตน์:wi-mon-rat|นพรัตน์:nop-pha-rat|เบญจมาศ:ben-cha-mat',
    'อรรถพล:at-tha-phon|ศราวุธ:sa-ra-wut|ธราธิป:tha-ra-thip',
    'จิราพร:chi-ra-phon|เพชรา:phet-cha-ra|นงลักษณ์:nong-lak|สุเมธ:su-met',
    'วุฒิชัย:wut-thi-chai|ศุภกร:su-pha-kon|ภคพล:pha-kha-phon',
    'พีรพล:phi-ra-phon|ธีรภัทร:thi-ra-phat|ณัฐวุฒิ:nat-tha-wut',
    'อรอุมา:o-ra-u-ma|ธนภัทร:tha-na-phat|วรเชษฐ์:wo-ra-chet|ชัชชาติ:chat-chat',
    'ปิยบุตร:pi-ya-but|มานพ:ma-nop|นพพร:nop-pha-phon|นพเก้า:nop-pha-kao',
    'นฤมล:na-rue-mon|หฤทัย:ha-rue-thai|เฉลิม:cha-loem|บารมี:ba-ra-mi',
    'เฉลิมชัย:cha-loem-chai|เฉลิมพล:cha-loem-phon',
    'เทพรัตน:thep-pha-rat-ta-na',
    // irregular everyday words
    'จริง:ching|ทราย:sai|สร้าง:sang|ศาสตร์:sat',
    'นักวิทยาศาสตร์:nak-wit-tha-ya-sat|มกราคม:mok-ka-ra-khom|สวัสดี:sa-wat-di',
    'โทร:tho/tho-ra|จักร:chak|จักร:chak/chak-kra|ทราบ:sap|ทราม:sam|ทรุด:sut',
    'ทรวง:suang|ทรัพย์:sap|ทรัพยากร:sap-pha-ya-kon|ทรุดโทรม:sut-som|โทรม:som',
    'ไทร:sai|อินทรีย์:in-si|พุทรา:phut-sa|นนทรี:non-si|แทรก:saek',
    'ทรวดทรง:suat-song|มัทรี:mat-si|เทริด:soet|กระทรวง:kra-suang|เสร็จ:set',
    'สร้อย:soi|เสริม:soem|เศร้า:sao|สระ:sa|ปราศรัย:pra-sai|เจริญ:cha-roen',
    'จรวด:cha-ruat|จราจร:cha-ra-chon|จริต:cha-rit|อาทิตย์:a-thit|จันทร์:chan',
    'อังคาร:ang-khan|พุธ:phut|พฤหัสบดี:pha-rue-hat-sa-bo-di|พฤหัส:pha-rue-hat',
    'ศุกร์:suk|เสาร์:sao|ประวัติศาสตร์:pra-wat-ti-sat|ศิลปะ:sin-la-pa',
    'พลศึกษา:pha-la-suek-sa|สุขศึกษา:suk-kha-suek-sa|อังกฤษ:ang-krit',
    'ภาษาอังกฤษ:pha-sa-ang-krit|เหตุ:het|ธาตุ:that|ญาติ:yat|ชาติ:chat',
    'บัตร:bat|บุตร:but|มิตร:mit|ฉัตร:chat|อนาคต:a-na-khot|ภรรยา:phan-ra-ya',
    'ปกติ:pok-ka-ti|ผลไม้:phon-la-mai|ผลิต:pha-lit|ผลิตภัณฑ์:pha-lit-ta-phan',
    'ชนบท:chon-na-bot|อากาศ:a-kat|ภาพยนตร์:phap-pha-yon|ศัตรู:sat-tru',
    'ธรรมชาติ:tham-ma-chat|ทิศ:thit|มหาสมุทร:ma-ha-sa-mut|โทรศัพท์:tho-ra-sap',
    'อินเทอร์เน็ต:in-toe-net|กุมภาพันธ์:kum-pha-phan|มีนาคม:mi-na-khom',
    'เมษายน:me-sa-yon|พฤษภาคม:phruet-sa-pha-khom|มิถุนายน:mi-thu-na-yon',
    'กรกฎาคม:ka-ra-ka-da-khom|สิงหาคม:sing-ha-khom|กันยายน:kan-ya-yon',
    'ตุลาคม:tu-la-khom|พฤศจิกายน:phruet-sa-chi-ka-yon|ธันวาคม:than-wa-khom',
    'วิสาขบูชา:wi-sa-kha-bu-cha|มาฆบูชา:ma-kha-bu-cha',
    'พระมหากษัตริย์:phra-ma-ha-ka-sat|กษัตริย์:ka-sat|ราชการ:rat-cha-kan',
    'นายกรัฐมนตรี:na-yok-rat-tha-mon-tri|ประชาธิปไตย:pra-cha-thip-pa-tai',
    'รัฐธรรมนูญ:rat-tha-tham-ma-nun|เศรษฐกิจ:set-tha-kit|ศาสนา:sat-sa-na',
    'พระพุทธเจ้า:phra-phut-tha-chao|บาตร:bat|ปริญญา:pa-rin-ya',
    'ปริญญาตรี:pa-rin-ya-tri|ห้องสมุด:hong-sa-mut',
    'พจนานุกรม:phot-cha-na-nu-krom|ประวัติ:pra-wat|วรรณคดี:wan-na-kha-di',
    'วรรณกรรม:wan-na-kam|คุณภาพ:khun-na-phap|สุขภาพ:suk-kha-phap',
    'สาธารณะ:sa-tha-ra-na|สาธารณสุข:sa-tha-ra-na-suk',
    'โรงพยาบาล:rong-pha-ya-ban|ยุติธรรม:yut-ti-tham|ไปรษณีย์:prai-sa-ni',
    'เกษตร:ka-set|เกษตรกร:ka-set-tra-kon|คมนาคม:kha-ma-na-khom',
    'ประชากร:pra-cha-kon|สัญชาติ:san-chat|เอกราช:ek-ka-rat|อิสระ:it-sa-ra',
    'อิสรภาพ:it-sa-ra-phap|สหรัฐ:sa-ha-rat|ราชอาณาจักร:rat-cha-a-na-chak',
    'พระราชวัง:phra-rat-cha-wang|ขอโทษ:kho-thot|โชคดี:chok-di',
    'อรุณสวัสดิ์:a-run-sa-wat|ราตรีสวัสดิ์:ra-tri-sa-wat|ทรราช:tho-ra-rat',
    'ทรงผม:song-phom|อัศจรรย์:at-sa-chan|มหัศจรรย์:ma-hat-sa-chan',
    'ศรัทธา:sat-tha|สรง:song|สรวง:suang|สรวล:suan|ไซร้:sai|เศรษฐี:set-thi',
    'อาศรม:a-som|วรรณยุกต์:wan-na-yuk|สัญลักษณ์:san-ya-lak',
    'ปรารถนา:prat-tha-na|สามารถ:sa-mat|บรรยากาศ:ban-ya-kat|กรรมการ:kam-ma-kan',
    'ธรรมดา:tham-ma-da|สรรพสินค้า:sap-pha-sin-kha|ศตวรรษ:sat-ta-wat',
    'พุทธศักราช:phut-tha-sak-ka-rat|ศักราช:sak-ka-rat|อุบัติเหตุ:u-bat-ti-het',
    'เหตุการณ์:het-kan|สาเหตุ:sa-het|ปรากฏ:pra-kot|จิตรกร:chit-tra-kon',
    'วิทยากร:wit-tha-ya-kon|วิศวกร:wit-sa-wa-kon|วิศวกรรม:wit-sa-wa-kam',
    'เศรษฐศาสตร์:set-tha-sat|ชีววิทยา:chi-wa-wit-tha-ya|ภูมิใจ:phum-chai',
    'ภูมิลำเนา:phum-lam-nao|ภูมิอากาศ:phu-mi-a-kat|ภูมิปัญญา:phum-pan-ya',
    'พุทธศาสนา:phut-tha-sat-sa-na|สามเณร:sam-ma-nen|อุปสมบท:up-pa-som-bot',
    'ศาสดา:sat-sa-da|อิสลาม:it-sa-lam|มัสยิด:mat-sa-yit|พราหมณ์:phram',
    'กุศล:ku-son|กรุณา:ka-ru-na|ตักบาตร:tak-bat|ปาฏิหาริย์:pa-ti-han',
    'สิทธิมนุษยชน:sit-thi-ma-nut-sa-ya-chon|บรม:bo-rom|ราชวงศ์:rat-cha-wong',
    'พระราชทาน:phra-rat-cha-than|พระราชดำริ:phra-rat-cha-dam-ri|เสด็จ:sa-det',
    'รัชกาล:rat-cha-kan|รัชทายาท:rat-cha-tha-yat',
    'ประธานาธิบดี:pra-tha-na-thi-bo-di|วุฒิสภา:wut-thi-sa-pha',
    'นโยบาย:na-yo-bai|อัยการ:ai-ya-kan|ข้าราชการ:kha-rat-cha-kan|ปลัด:pa-lat',
    'อธิบดี:a-thi-bo-di|มหาดไทย:ma-hat-thai|กลาโหม:ka-la-hom',
    'สหประชาชาติ:sa-ha-pra-cha-chat|สาธารณรัฐ:sa-tha-ra-na-rat',
    'จักรวรรดิ:chak-kra-wat|จักรพรรดิ:chak-kra-phat|จักรวาล:chak-kra-wan',
    'อนุโมทนา:a-nu-mo-tha-na|แมลง:ma-laeng|มะเขือเทศ:ma-khuea-thet',
    'พฤติกรรม:phruet-ti-kam|ประพฤติ:pra-phruet|คุณธรรม:khun-na-tham',
    'จริยธรรม:cha-ri-ya-tham|ศีลธรรม:sin-la-tham|ธรรมนูญ:tham-ma-nun',
    'ทัศนคติ:that-sa-na-kha-ti|บุคลากร:buk-kha-la-kon|บุคลิก:buk-kha-lik',
    'มนุษยชาติ:ma-nut-sa-ya-chat|อุณหภูมิ:un-ha-phum',
    'คุณสมบัติ:khun-na-som-bat|เหตุผล:het-phon|ผลกระทบ:phon-kra-thop',
    'ทฤษฎีบท:thrit-sa-di-bot|อุปกรณ์:up-pa-kon|อุปสรรค:up-pa-sak',
    'อุปโภค:up-pa-phok|ราชบัณฑิต:rat-cha-ban-dit|บัณฑิต:ban-dit',
    'มหาบัณฑิต:ma-ha-ban-dit|ดุษฎีบัณฑิต:dut-sa-di-ban-dit|อักขระ:ak-kha-ra',
    'สรรพนาม:sap-pha-nam|บุพบท:bup-pha-bot|ประเทศ:pra-thet',
    'สาธารณูปโภค:sa-tha-ra-nu-pa-phok|ทรัพย์สิน:sap-sin',
    'อสังหาริมทรัพย์:a-sang-ha-rim-ma-sap|หลักทรัพย์:lak-sap',
    'มลพิษ:mon-la-phit|มลภาวะ:mon-la-pha-wa|อันตราย:an-ta-rai',
    'อุทกภัย:u-thok-ka-phai|วาตภัย:wat-ta-phai|ภัยพิบัติ:phai-phi-bat',
    'พิบัติ:phi-bat|ประกาศ:pra-kat|ศิลปกรรม:sin-la-pa-kam|ศิลปิน:sin-la-pin',
    'ศิลปวัฒนธรรม:sin-la-pa-wat-tha-na-tham|จิตรกรรม:chit-tra-kam',
    'คีตกวี:khi-ta-ka-wi|กวี:ka-wi|วรรณคดีไทย:wan-na-kha-di-thai',
    'รามเกียรติ์:ram-ma-kian|รามายณะ:ra-ma-ya-na|ฮาร์ดแวร์:hat-wae',
    'สารสนเทศ:san-son-thet|นวัตกรรม:na-wat-ta-kam',
    'ตลาดหลักทรัพย์:ta-lat-lak-sap|มูลนิธิ:mun-la-ni-thi',
    'กรมสรรพากร:krom-san-pha-kon|สรรพากร:san-pha-kon',
    'กรมศุลกากร:krom-sun-la-ka-kon|ศุลกากร:sun-la-ka-kon',
    'บัตรประชาชน:bat-pra-cha-chon|สุขภาวะ:suk-kha-pha-wa',
    'โภชนาการ:pho-cha-na-kan|พ่อครัว:pho-khrua|ปฏิบัติ:pa-ti-bat',
    'ปฏิเสธ:pa-ti-set|ปฏิวัติ:pa-ti-wat|ปฐมพยาบาล:pa-thom-pha-ya-ban',
    'ปฐมนิเทศ:pa-thom-ni-thet|นิเทศ:ni-thet|อัตรา:at-tra',
    'อัตโนมัติ:at-ta-no-mat|อัตลักษณ์:at-ta-lak',
    'อัตชีวประวัติ:at-ta-chi-wa-pra-wat|ชีวประวัติ:chi-wa-pra-wat',
    'ชีวภาพ:chi-wa-phap|สัตวแพทย์:sat-ta-wa-phaet|พฤกษชาติ:phruek-sa-chat',
    'ธรรมชาติวิทยา:tham-ma-chat-wit-tha-ya|เกษตรศาสตร์:ka-set-sat',
    'ธรรมศาสตร์:tham-ma-sat|ศิลปากร:sin-la-pa-kon|รามคำแหง:ram-kham-haeng',
    'ธรรม:tham/tham-ma|กรรม:kam/kam-ma|จิตร:chit/chit-tra|พุทธ:phut/phut-tha',
    'ยุทธ:yut/yut-tha|รัฐ:rat/rat-tha|ศิลป:sin/sin-la-pa|ศุภ:sup/su-pha',
    'อรรถ:at/at-tha|พิพิธภัณฑสถาน:phi-phit-tha-phan-tha-sa-than|ศีรษะ:si-sa',
    'สรุป:sa-rup|สรีระ:sa-ri-ra|สรรเสริญ:san-soen|เสริมสร้าง:soem-sang',
    'ฤกษ์:roek|ปรกติ:prok-ka-ti|บริบท:bo-ri-bot|ปริมาณ:pa-ri-man',
    'ภริยา:pha-ri-ya|อวัยวะ:a-wai-ya-wa|อวกาศ:a-wa-kat|พยาธิ:pha-yat',
    'ธนบัตร:tha-na-bat|ธนาณัติ:tha-na-nat|อาชญากร:at-cha-ya-kon|มรรคา:mak-kha',
    'สรรพสิ่ง:sap-pha-sing|พรรณนา:phan-na-na|อุปถัมภ์:up-pa-tham',
    'อุปนิสัย:up-pa-ni-sai|อุปมา:u-pa-ma|อุปราช:up-pa-rat',
    'ทุพพลภาพ:thup-pha-la-phap|พาหนะ:pha-ha-na|ยานพาหนะ:yan-pha-ha-na',
    'กายภาพ:kai-ya-phap|ธัญพืช:than-ya-phuet|พรหม:phrom|อาตมา:at-ta-ma',
    'อาตมภาพ:at-ta-ma-phap|เมรุ:men|ไอศกรีม:ai-sa-khrim|สถาปนา:sa-tha-pa-na',
    'ปรัมปรา:pa-ram-pa-ra|ธงชาติ:thong-chat|เพลงชาติ:phleng-chat',
    'ชาตินิยม:chat-ni-yom|ชาติพันธุ์:chat-ti-phan|สื่อมวลชน:sue-muan-chon',
    'วารสาร:wa-ra-san|สารคดี:sa-ra-kha-di|กิจกรรม:kit-cha-kam',
    'กิจการ:kit-cha-kan|พลเมือง:phon-la-mueang|พลเรือน:phon-la-ruean',
    'ปรโลก:po-ra-lok|เกียรติยศ:kiat-ti-yot|เกียรติบัตร:kiat-ti-bat',
    'จักรยานยนต์:chak-kra-yan-yon|ห้างสรรพสินค้า:hang-sap-pha-sin-kha',
    'สมการ:sa-ma-kan|เรขาคณิต:re-kha-kha-nit|พีชคณิต:phi-cha-kha-nit',
    'วารสารศาสตร์:wa-ra-san-sat|เภสัชกร:phe-sat-cha-kon',
    'ศัลยแพทย์:san-la-ya-phaet|อายุรแพทย์:a-yu-ra-phaet',
    'ยาปฏิชีวนะ:ya-pa-ti-chi-wa-na|ปฏิชีวนะ:pa-ti-chi-wa-na|แห่ง:haeng',
    'สถาปนิก:sa-tha-pa-nik|สถานการณ์:sa-than-na-kan|สถานภาพ:sa-than-na-phap',
    'ศาสนสถาน:sat-sa-na-sa-than|ศาสนพิธี:sat-sa-na-phi-thi|คณบดี:kha-na-bo-di',
    'อธิการบดี:a-thi-kan-bo-di|ราชูปถัมภ์:ra-chup-pa-tham',
    'บรมราชินีนาถ:bo-rom-ma-ra-chi-ni-nat|ฉายาลักษณ์:cha-ya-lak',
    'พระบรมรูป:phra-bo-rom-ma-rup|บรม:bo-rom/bo-rom-ma',
    'พระราชบัญญัติ:phra-rat-cha-ban-yat|บัญญัติ:ban-yat|บุตรสาว:but-sao',
    'ศักยภาพ:sak-ka-ya-phap|มารยาท:ma-ra-yat|ธรรมาภิบาล:tham-ma-phi-ban',
    'พรหมวิหาร:phrom-ma-wi-han|อริยสัจ:a-ri-ya-sat|ไตรลักษณ์:trai-lak',
    'ทศชาติ:tot-sa-chat|ทศพิธราชธรรม:tot-sa-phit-rat-cha-tham',
    'ทศกัณฐ์:tot-sa-kan|หนุมาน:ha-nu-man|เทวดา:the-wa-da|ไสยศาสตร์:sai-ya-sat',
    'ลักษณนาม:lak-sa-na-nam|ไม้ยมก:mai-ya-mok|นิคหิต:nik-kha-hit',
    'จุลภาค:chun-la-phak|อัญประกาศ:an-ya-pra-kat|สารทไทย:sat-thai',
    'สารทจีน:sat-chin|จรดพระนังคัล:cha-rot-phra-nang-khan',
    'เทศน์มหาชาติ:thet-ma-ha-chat|ขออภัย:kho-a-phai',
    'ศาสนิกชน:sat-sa-nik-ka-chon|พุทธศาสนิกชน:phut-tha-sat-sa-nik-ka-chon',
    'ตรัสรู้:trat-sa-ru|ปรินิพพาน:pa-ri-nip-phan|อัฐิ:at-thi',
    'ฌาปนกิจ:cha-pa-na-kit|ฌาปนสถาน:cha-pa-na-sa-than|กาลเทศะ:ka-la-the-sa',
    'มหรสพ:ma-ho-ra-sop|อาชีวศึกษา:a-chi-wa-suek-sa|สงบ:sa-ngop|เฉพาะ:cha-pho',
    'มิตรภาพ:mit-tra-phap|โทรเลข:tho-ra-lek|เถรวาท:the-ra-wat',
    'พิจารณา:phi-cha-ra-na|มรดก:mo-ra-dok',
    'เอกอัครราชทูต:ek-ak-khra-rat-cha-thut|สบาย:sa-bai|ถนน:tha-non',
    'ทะเล:tha-le'
  ].join('|');

  var LEX = Object.create(null), LINK = Object.create(null), LEX_MAX = 0;
  LEX_SRC.split('|').forEach(function (entry) {
    var parts = entry.split(':');
    if (parts[0] === '') return;
    var key = keyNorm(parts[0]), forms = parts[1].split('/');
    LEX[key] = forms[0];
    if (forms[1]) LINK[key] = forms[1];
    LEX_MAX = Math.max(LEX_MAX, key.length);
  });

  // The cheapest reading of one word (its code points) as a list of pieces.
  function romWord(cps) {
    var w = [];
    TONED = [];
    cps.forEach(function (c) {
      if (inSet(TONE, c)) {
        if (w.length) TONED[w.length - 1] = true;
      } else {
        w.push(c);
      }
    });
    var n = w.length;
    // Cell p: the cheapest reading of w[0..p) as its cost, its last piece
    // and the cell it continues.
    var best = new Array(n + 1).fill(null);
    best[0] = { cost: 0, rom: null, prev: null };
    for (var i = 0; i < n; i++) {
      if (best[i] === null) continue;
      var cands = lexiconAt(w, i), u = w[i].charCodeAt(0);
      if (w[i] === SILENT) cands.push({ end: i + 1, rom: '', cost: 0 });
      else if (u < 0x0E01 || u > 0x0E59) cands.push({ end: i + 1, rom: w[i], cost: 0 });
      else cands = cands.concat(sylls(w, i));
      if (cands.length === 0) cands.push({ end: i + 1, rom: '', cost: 5 });
      for (var k = 0; k < cands.length; k++) {
        var x = cands[k], total = best[i].cost + x.cost, old = best[x.end];
        if (old === null || total < old.cost - 1e-9) {
          best[x.end] = { cost: total, rom: x.rom, prev: best[i] };
        }
      }
    }
    var pieces = [];
    for (var cell = best[n]; cell.prev !== null; cell = cell.prev) pieces.push(cell.rom);
    return pieces.reverse();
  }

  // Lexicon hits starting at w[i], longest first.
  function lexiconAt(w, i) {
    var out = [], keys = [], key = '';
    for (var L = 1; L <= LEX_MAX && i + L <= w.length; L++) keys.push(key += w[i + L - 1]);
    for (L = keys.length; L >= 1; L--) {
      key = keys[L - 1];
      if (!(key in LEX)) continue;
      var next = w[i + L];
      var link = key in LINK && isC(next) && next !== 'อ';
      out.push({ end: i + L, rom: link ? LINK[key] : LEX[key], cost: 0.3 - 0.01 * L });
    }
    return out;
  }

  // The text as items: {space: true} for each white-space run, {pieces} for
  // each token between them.
  function romanizeParts(text) {
    return norm(text).split(/(\s+)/).filter(Boolean).map(function (token) {
      if (/^\s/.test(token)) return { space: true };
      var pieces = [];
      // Appended in place: a token can hold tens of thousands of segments.
      token.replace(/ๆ/g, '').split(/[\-\u2010\u2013\u00B7.]+/).forEach(function (seg) {
        if (seg === '') return;
        if (/[\u0E01-\u0E2E]/.test(seg)) {
          romWord(Array.from(seg)).forEach(function (piece) { pieces.push(piece); });
        } else {
          pieces.push(seg.replace(/\u0E3A/g, ''));
        }
      });
      // ๆ repeats the token's last reading, wherever it stands.
      if (token.indexOf('ๆ') >= 0 && pieces.length) pieces.push(pieces[pieces.length - 1]);
      return { pieces: pieces };
    });
  }

  function romanize(text) {
    return romanizeParts(text).map(function (item) {
      if (item.space) return ' ';
      return item.pieces.map(function (p) { return p.replace(/-/g, ''); }).join('');
    }).join('').replace(/ +/g, ' ').trim();
  }

  // ---------------------------------------------------------------------
  // English to Thai letters by sound: a small dictionary first, then letter
  // groups gathered into syllables and spelled from Thai vowel templates.

  // Vowel groups, longest and r-coloured first: the first that fits is taken.
  var V_KEYS = ['eer', 'ear', 'ere', 'air', 'are', 'our', 'ure',
                'er', 'ir', 'ur', 'ar', 'or',
                'ee', 'ea', 'ie', 'oo', 'ai', 'ay', 'ei', 'ey', 'oa', 'ow', 'ou',
                'oi', 'oy', 'au', 'aw', 'ue', 'ew',
                'a', 'e', 'i', 'o', 'u'];

  // Consonant groups that sound as one, in scan order.
  var C_KEYS = ['tch', 'ch', 'sh', 'th', 'ph', 'wh', 'ck', 'ng', 'qu', 'kn', 'wr', 'gh'];

  // Consonant key: Thai as the initial of a syllable, and as its final.
  // "cs" is a c read as s, "gs" a g read as j; h, wh and gh end silently.
  var E_CONS = [
    ['b', 'บ', 'บ'], ['c', 'ค', 'ก'], ['d', 'ด', 'ด'], ['f', 'ฟ', 'ฟ'],
    ['g', 'ก', 'ก'], ['h', 'ฮ', ''], ['j', 'จ', 'จ'], ['k', 'ค', 'ก'],
    ['l', 'ล', 'ล'], ['m', 'ม', 'ม'], ['n', 'น', 'น'], ['p', 'พ', 'ป'],
    ['q', 'ค', 'ก'], ['r', 'ร', 'ร'], ['s', 'ซ', 'ส'], ['t', 'ท', 'ต'],
    ['v', 'ว', 'ฟ'], ['w', 'ว', 'ว'], ['x', 'ซ', 'กซ'], ['y', 'ย', 'ย'],
    ['z', 'ซ', 'ซ'],
    ['ch', 'ช', 'ช'], ['tch', 'ช', 'ช'], ['sh', 'ช', 'ช'], ['th', 'ธ', 'ธ'],
    ['ph', 'ฟ', 'ฟ'], ['wh', 'ว', ''], ['qu', 'คว', 'ก'], ['kn', 'น', 'น'],
    ['wr', 'ร', 'ร'], ['gh', 'ก', ''], ['ck', 'ก', 'ก'], ['ng', 'ง', 'ง'],
    ['cs', 'ซ', 'ส'], ['gs', 'จ', 'จ']
  ];
  var E_INIT = Object.create(null);
  var E_FIN = Object.create(null);
  E_CONS.forEach(function (row) {
    E_INIT[row[0]] = row[1];
    E_FIN[row[0]] = row[2];
  });

  // Vowel key: [open template, closed template]. C is the initial, F the
  // final; the long r vowels have no F, so they drop their finals.
  var E_V = {
    a: ['Cา', 'แCF'], e: ['Cี', 'เC็F'], i: ['Cิ', 'CิF'], o: ['โC', 'C็อF'],
    u: ['Cู', 'CัF'], y: ['Cี', 'CิF'],
    ee: ['Cี', 'CีF'], ea: ['Cี', 'CีF'], ie: ['Cี', 'CีF'], oo: ['Cู', 'CูF'],
    ai: ['เC', 'เCF'], ay: ['เC', 'เCF'], ei: ['เC', 'เCF'], ey: ['เC', 'เCF'],
    oa: ['โC', 'โCF'], ow: ['Cาว', 'CาวF'], ou: ['Cาว', 'CาวF'],
    oi: ['Cอย', 'CอยF'], oy: ['Cอย', 'CอยF'], au: ['Cอ', 'CอF'], aw: ['Cอ', 'CอF'],
    ue: ['Cิว', 'CิวF'], ew: ['Cิว', 'CิวF'],
    er: ['เCอร์', 'เCิร์F'], ir: ['เCอร์', 'เCิร์F'], ur: ['เCอร์', 'เCิร์F'],
    ar: ['Cาร์', 'Cาร์F'], or: ['Cอร์', 'Cอร์F'],
    eer: ['Cียร์', 'Cียร์'], ear: ['Cียร์', 'Cียร์'], ere: ['Cียร์', 'Cียร์'],
    air: ['แCร์', 'แCร์'], are: ['แCร์', 'แCร์'], our: ['Cาวร์', 'Cาวร์'],
    ure: ['Cัวร์', 'Cัวร์'],
    a_e: ['เC', 'เCF'], i_e: ['ไC', 'ไCF'], o_e: ['โC', 'โCF'],
    u_e: ['Cิว', 'CิวF'], e_e: ['Cี', 'CีF']
  };

  // Whole words in their usual Thai spelling. A null prototype keeps words
  // such as "constructor" from finding an entry.
  var EN_TH_DICT = Object.create(null);
  [
    ['computer', 'คอมพิวเตอร์'], ['internet', 'อินเทอร์เน็ต'], ['email', 'อีเมล'],
    ['online', 'ออนไลน์'], ['offline', 'ออฟไลน์'], ['game', 'เกม'],
    ['football', 'ฟุตบอล'], ['hello', 'เฮลโล'], ['phone', 'โฟน'],
    ['line', 'ไลน์'], ['website', 'เว็บไซต์'], ['web', 'เว็บ'],
    ['software', 'ซอฟต์แวร์'], ['hardware', 'ฮาร์ดแวร์'], ['server', 'เซิร์ฟเวอร์'],
    ['technology', 'เทคโนโลยี'], ['digital', 'ดิจิทัล'], ['application', 'แอปพลิเคชัน'],
    ['app', 'แอป'], ['video', 'วิดีโอ'], ['music', 'มิวสิก'],
    ['party', 'ปาร์ตี้'], ['shopping', 'ช็อปปิ้ง'], ['taxi', 'แท็กซี่'],
    ['bus', 'บัส'], ['coffee', 'คอฟฟี่'], ['cake', 'เค้ก'],
    ['pizza', 'พิซซ่า'], ['hamburger', 'แฮมเบอร์เกอร์'], ['sandwich', 'แซนด์วิช'],
    ['chocolate', 'ช็อกโกแลต'], ['menu', 'เมนู'], ['hotel', 'โฮเต็ล'],
    ['bank', 'แบงก์'], ['office', 'ออฟฟิศ'], ['meeting', 'มีตติ้ง'],
    ['project', 'โปรเจกต์'], ['team', 'ทีม'], ['manager', 'เมเนเจอร์'],
    ['marketing', 'มาร์เก็ตติ้ง'], ['business', 'บิสซิเนส'], ['cookie', 'คุกกี้'],
    ['robot', 'โรบอต'], ['model', 'โมเดล'], ['design', 'ดีไซน์'],
    ['style', 'สไตล์'], ['fashion', 'แฟชั่น'], ['love', 'เลิฟ'],
    ['thank', 'แธงก์'], ['you', 'ยู'], ['okay', 'โอเค'],
    ['ok', 'โอเค'], ['sorry', 'ซอร์รี'], ['happy', 'แฮปปี้'],
    ['birthday', 'เบิร์ทเดย์'], ['friend', 'เฟรนด์'], ['family', 'แฟมิลี'],
    ['school', 'สคูล'], ['university', 'ยูนิเวอร์ซิตี'], ['english', 'อิงลิช'],
    ['thailand', 'ไทยแลนด์'], ['bangkok', 'แบงค็อก'], ['london', 'ลอนดอน'],
    ['america', 'อเมริกา'], ['japan', 'เจแปน'], ['korea', 'โคเรีย'],
    ['china', 'ไชนา'], ['the', 'เดอะ'], ['and', 'แอนด์'],
    ['good', 'กู๊ด'], ['morning', 'มอร์นิง'], ['night', 'ไนต์'],
    ['water', 'วอเตอร์'], ['table', 'เทเบิล'], ['apple', 'แอปเปิล'],
    ['banana', 'บานานา'], ['orange', 'ออเรนจ์'], ['car', 'คาร์'],
    ['book', 'บุ๊ก'], ['teacher', 'ทีชเชอร์'], ['student', 'สติวเดนต์'],
    ['doctor', 'ด็อกเตอร์'], ['nurse', 'เนิร์ส'], ['police', 'โพลิซ'],
    ['shop', 'ช็อป'], ['mall', 'มอลล์'], ['service', 'เซอร์วิส'],
    ['center', 'เซ็นเตอร์'], ['club', 'คลับ'], ['camp', 'แคมป์'],
    ['tour', 'ทัวร์'], ['ticket', 'ทิกเก็ต'], ['smart', 'สมาร์ต'],
    ['free', 'ฟรี'], ['wifi', 'ไวไฟ'], ['password', 'พาสเวิร์ด'],
    ['download', 'ดาวน์โหลด'], ['upload', 'อัปโหลด'], ['file', 'ไฟล์'],
    ['click', 'คลิก'], ['like', 'ไลก์'], ['share', 'แชร์'],
    ['post', 'โพสต์'], ['chat', 'แชต'], ['live', 'ไลฟ์'],
    // Names whose usual spelling the rules miss.
    ['google', 'กูเกิล'], ['facebook', 'เฟซบุ๊ก'], ['youtube', 'ยูทูบ'],
    ['samsung', 'ซัมซุง'], ['john', 'จอห์น']
  ].forEach(function (row) { EN_TH_DICT[row[0]] = row[1]; });

  function isVowelCh(c) {
    return c === 'a' || c === 'e' || c === 'i' || c === 'o' || c === 'u';
  }

  function startsAt(word, i, key) {
    return word.charAt(i) === key.charAt(0) && word.substr(i, key.length) === key;
  }

  // The key of the vowel group at i, or null for a consonant letter.
  function vowelKey(word, i) {
    var c = word.charAt(i);
    if (c === 'y' && i > 0 && !isVowelCh(word.charAt(i + 1))) return 'y';
    if (!isVowelCh(c)) return null;
    for (var k = 0; k < V_KEYS.length; k++) {
      var key = V_KEYS[k];
      if (!startsAt(word, i, key)) continue;
      // An r before a vowel starts the next syllable, as in "hero".
      if (key.charAt(key.length - 1) === 'r' && isVowelCh(word.charAt(i + key.length))) continue;
      return key;
    }
    return null;
  }

  // The consonant token at i. A soft c or g still takes one letter.
  function consToken(word, i) {
    for (var k = 0; k < C_KEYS.length; k++) {
      var group = C_KEYS[k];
      if (startsAt(word, i, group)) return { key: group, vowel: false, len: group.length };
    }
    var c = word.charAt(i), next = word.charAt(i + 1);
    if (c === 'c' && (next === 'e' || next === 'i' || next === 'y')) c = 'cs';
    else if (c === 'g' && i > 0 &&
             ((next === 'e' && word.charAt(i + 2) !== 'r') || next === 'i' || next === 'y')) {
      c = 'gs';
    }
    return { key: c, vowel: false, len: 1 };
  }

  // After an initial s these stops are unaspirated: "sp" is สป, not ซพ.
  var AFTER_S = { t: 'ต', p: 'ป', k: 'ก', c: 'ก' };

  // One syllable: initials, vowel key and finals, spelled from its template.
  function writeSyllable(inits, vowel, finals) {
    var initial = inits.length ? inits.map(function (key, j) {
      if (j === 0 && key === 's' && inits.length > 1) return 'ส';
      if (j > 0 && inits[j - 1] === 's' && key in AFTER_S) return AFTER_S[key];
      return E_INIT[key];
    }).join('') : 'อ';
    var fins = finals.map(function (key) { return E_FIN[key]; }).filter(Boolean);
    var final = fins.join('');
    if (finals.length === 2 && finals[0] === 'n' && finals[1] === 'k') final = 'งก์';
    else if (fins.length > 1) final += '์';
    var template = E_V[vowel][final ? 1 : 0];
    if (final && template.charAt(0) === 'ไ' && final.charAt(final.length - 1) !== '์') {
      final += '์';
    }
    return template.replace('C', initial).replace('F', final);
  }

  function enWord(word) {
    if (word in EN_TH_DICT) return EN_TH_DICT[word];

    var soft = /[cg]e$/.test(word) ? word.charAt(word.length - 2) : '';
    var magic = /[aeiou][^aeiouy]e$/.test(word);
    if (magic || (word.length >= 4 && /[^aeiouy]e$/.test(word))) word = word.slice(0, -1);

    var tokens = [];
    for (var i = 0; i < word.length;) {
      var v = vowelKey(word, i);
      var t = v ? { key: v, vowel: true, len: v.length } : consToken(word, i);
      tokens.push(t);
      i += t.len;
    }

    var last = tokens[tokens.length - 1];
    if (soft && last.key === soft) last.key = soft + 's';

    var vowels = tokens.filter(function (t) { return t.vowel; });
    if (!vowels.length) return tokens.map(function (t) { return E_INIT[t.key]; }).join('');

    var lastVowel = vowels[vowels.length - 1];
    if (magic && isVowelCh(lastVowel.key)) lastVowel.key += '_e';

    // Gather syllables around the vowels: of two or more consonants between
    // vowels, the first closes the previous syllable.
    var syllables = [], run = [];
    tokens.forEach(function (t) {
      if (!t.vowel) {
        run.push(t.key);
        return;
      }
      var prev = syllables[syllables.length - 1];
      if (prev && run.length > 1) prev.finals.push(run.shift());
      syllables.push({ inits: run, vowel: t.key, finals: [] });
      run = [];
    });
    syllables[syllables.length - 1].finals = run;

    return syllables.map(function (s) {
      return writeSyllable(s.inits, s.vowel, s.finals);
    }).join('');
  }

  // Every run of ASCII letters, with at most one inner apostrophe, is a word;
  // everything else stays as it is.
  function en2th(text) {
    return text.replace(/[A-Za-z]+(?:'[A-Za-z]+)?/g, function (m) {
      return enWord(m.toLowerCase().replace("'", ''));
    });
  }

  // Text with any Thai-block character is Thai; all other text is English.
  function roman(text) {
    return /[\u0E00-\u0E7F]/.test(text) ? romanize(text) : en2th(text);
  }

  return { swap: swap, braille: braille, morse: morse, romanize: roman };
})();
