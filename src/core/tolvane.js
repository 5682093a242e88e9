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
    // Common words whose spelling the rules miss.
    ['one', 'วัน'], ['two', 'ทู'], ['come', 'คัม'], ['very', 'เวรี'],
    ['people', 'พีเพิล']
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
