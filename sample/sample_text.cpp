// The word tables, the text templates and the making of texts and keys.

#include "sample_text.h"

#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sample_game {

// ---------------------------------------------------------------------------
// Words and texts

const Noun kNouns[] = {
    {"Engine", "发动机", "Moteur", "Triebwerk"},
    {"Fuel", "燃油", "Carburant", "Kraftstoff"},
    {"Speed", "速度", "Vitesse", "Geschwindigkeit"},
    {"Altitude", "高度", "Altitude", "Höhe"},
    {"Heading", "航向", "Cap", "Kurs"},
    {"Map", "地图", "Carte", "Karte"},
    {"Weather", "天气", "Météo", "Wetter"},
    {"Flight Plan", "飞行计划", "Plan de vol", "Flugplan"},
    {"Options", "选项", "Options", "Optionen"},
    {"Settings", "设置", "Paramètres", "Einstellungen"},
    {"Controls", "控制", "Commandes", "Steuerung"},
    {"Graphics", "图形", "Graphismes", "Grafik"},
    {"Sound", "声音", "Son", "Ton"},
    {"Volume", "音量", "Volume", "Lautstärke"},
    {"Language", "语言", "Langue", "Sprache"},
    {"Profile", "档案", "Profil", "Profil"},
    {"Message", "消息", "Message", "Nachricht"},
    {"Warning", "警告", "Avertissement", "Warnung"},
    {"Error", "错误", "Erreur", "Fehler"},
    {"Checklist", "检查单", "Liste de contrôle", "Checkliste"},
    {"Airport", "机场", "Aéroport", "Flughafen"},
    {"Runway", "跑道", "Piste", "Landebahn"},
    {"Aircraft", "飞机", "Avion", "Flugzeug"},
    {"Camera", "摄像机", "Caméra", "Kamera"},
    {"View", "视图", "Vue", "Ansicht"},
    {"Panel", "面板", "Panneau", "Bedienfeld"},
    {"Button", "按钮", "Bouton", "Schaltfläche"},
    {"File", "文件", "Fichier", "Datei"},
    {"Folder", "文件夹", "Dossier", "Ordner"},
    {"Mission", "任务", "Mission", "Mission"},
    {"Lesson", "课程", "Leçon", "Lektion"},
    {"Score", "分数", "Score", "Punktzahl"},
    {"Time", "时间", "Heure", "Uhrzeit"},
    {"Date", "日期", "Date", "Datum"},
    {"Distance", "距离", "Distance", "Entfernung"},
    {"Wind", "风向", "Vent", "Wind"},
    {"Temperature", "温度", "Température", "Temperatur"},
    {"Pressure", "压力", "Pression", "Druck"},
    {"Frequency", "频率", "Fréquence", "Frequenz"},
    {"Radio", "无线电", "Radio", "Funk"},
    {"Autopilot", "自动驾驶", "Pilote automatique", "Autopilot"},
    {"Brakes", "刹车", "Freins", "Bremsen"},
    {"Lights", "灯光", "Feux", "Lichter"},
    {"Door", "舱门", "Porte", "Tür"},
    {"Passenger", "乘客", "Passager", "Passagier"},
    {"Cargo", "货物", "Fret", "Fracht"},
    {"Route", "航线", "Itinéraire", "Route"},
    {"Waypoint", "航路点", "Point de cheminement", "Wegpunkt"},
    {"Marketplace", "市场", "Boutique", "Marktplatz"},
    {"Account", "账户", "Compte", "Konto"},
    {"Content", "内容", "Contenu", "Inhalte"},
    {"Update", "更新", "Mise à jour", "Aktualisierung"},
    {"Keyboard", "键盘", "Clavier", "Tastatur"},
    {"Mouse", "鼠标", "Souris", "Maus"},
    {"Screen", "屏幕", "Écran", "Bildschirm"},
    {"Network", "网络", "Réseau", "Netzwerk"},
    {"Server", "服务器", "Serveur", "Server"},
    {"Traffic", "交通", "Trafic", "Verkehr"},
    {"Logbook", "日志", "Carnet de vol", "Flugbuch"},
    {"Tutorial", "教程", "Didacticiel", "Tutorial"},
    {"Achievement", "成就", "Succès", "Erfolg"},
    {"Checkpoint", "检查点", "Point de passage", "Kontrollpunkt"},
};

namespace {

// One verb in each language, as a label and inside a sentence.
struct Verb {
  // Serves both the English texts and the keys, which are built from English words in make_key.
  const char* en;
  // One form is enough, as Chinese has no letter case.
  const char* zh;
  const char* fr;        // label form; the infinitive is the same in lower case
  // Both German forms are stored because lower_first knows no capital outside ASCII but "É" and
  // would leave "Öffnen" unchanged.
  const char* de_label;  // "Öffnen"
  const char* de_inf;    // "öffnen"
};

// The verbs the texts are made of.
const Verb kVerbs[] = {
    {"Start", "启动", "Démarrer", "Starten", "starten"},
    {"Stop", "停止", "Arrêter", "Stoppen", "stoppen"},
    {"Open", "打开", "Ouvrir", "Öffnen", "öffnen"},
    {"Close", "关闭", "Fermer", "Schließen", "schließen"},
    {"Save", "保存", "Enregistrer", "Speichern", "speichern"},
    {"Load", "加载", "Charger", "Laden", "laden"},
    {"Delete", "删除", "Supprimer", "Löschen", "löschen"},
    {"Reset", "重置", "Réinitialiser", "Zurücksetzen", "zurücksetzen"},
    {"Select", "选择", "Sélectionner", "Auswählen", "auswählen"},
    {"Confirm", "确认", "Confirmer", "Bestätigen", "bestätigen"},
    {"Cancel", "取消", "Annuler", "Abbrechen", "abbrechen"},
    {"Edit", "编辑", "Modifier", "Bearbeiten", "bearbeiten"},
    {"Show", "显示", "Afficher", "Anzeigen", "anzeigen"},
    {"Hide", "隐藏", "Masquer", "Ausblenden", "ausblenden"},
    {"Enable", "启用", "Activer", "Aktivieren", "aktivieren"},
    {"Disable", "禁用", "Désactiver", "Deaktivieren", "deaktivieren"},
    {"Search", "搜索", "Rechercher", "Suchen", "suchen"},
    {"Download", "下载", "Télécharger", "Herunterladen", "herunterladen"},
    {"Install", "安装", "Installer", "Installieren", "installieren"},
    {"Connect", "连接", "Connecter", "Verbinden", "verbinden"},
    {"Export", "导出", "Exporter", "Exportieren", "exportieren"},
    {"Import", "导入", "Importer", "Importieren", "importieren"},
    {"Repair", "修复", "Réparer", "Reparieren", "reparieren"},
    {"Refuel", "加油", "Ravitailler", "Auftanken", "auftanken"},
};

// Templates in the order EN, ZH, FR, DE. Tokens: $N noun, $n noun inside a
// sentence, $M second noun, $V verb as a label, $v verb inside a sentence,
// $k the noun as a web address slug. Any other "$" is literal ("%1$d").
struct Template {
  // Indexed by the language constants, so each row needs all four texts. The English one also
  // decides whether the key names the verb, so a verb used in the other languages should appear
  // there too.
  const char* text[kLangCount];
};

// Short texts: titles, buttons, captions.
const Template kLabels[] = {
    {{"$N", "$N", "$N", "$N"}},
    {{"$N", "$N", "$N", "$N"}},
    {{"$V", "$V", "$V", "$V"}},
    {{"$V $N", "$V$N", "$V $n", "$N $v"}},
    {{"$V $N", "$V$N", "$V $n", "$N $v"}},
    {{"$N $M", "$N$M", "$M : $N", "$N-$M"}},
    {{"$N / $M", "$N/$M", "$N / $M", "$N / $M"}},
    {{"$N:", "$N：", "$N :", "$N:"}},
    {{"$V...", "$V…", "$V...", "$V..."}},
    {{"$N ({0})", "$N（{0}）", "$N ({0})", "$N ({0})"}},
};

// Longer texts with placeholders, markup, quotes, line ends and paths.
const Template kSentences[] = {
    {{"Press {0} to $v the $n.", "按{0}$v$N。", "Appuyez sur {0} pour $v : $n.", "Drücken Sie {0}, um $N zu $v."}},
    {{"$N: %s", "$N：%s", "$N : %s", "$N: %s"}},
    {{"Unable to $v \"$N\".", "无法$v“$N”。", "Impossible de $v « $N ».", "\"$N\" kann nicht ausgeführt werden: $V."}},
    {{"%1$d of %2$d $n selected", "已选择%1$d/%2$d个$N", "%1$d sur %2$d sélectionné(s) : $N",
      "%1$d von %2$d ausgewählt: $N"}},
    {{"<b>$N</b> is not available.", "<b>$N</b>不可用。", "<b>$N</b> n'est pas disponible.",
      "<b>$N</b> ist nicht verfügbar."}},
    {{"Are you sure you want to $v '$N'?", "确定要$v“$N”吗？", "Voulez-vous vraiment $v « $N » ?",
      "Möchten Sie '$N' wirklich $v?"}},
    {{"$N\nPress {0} to continue.", "$N\n按{0}继续。", "$N\nAppuyez sur {0} pour continuer.",
      "$N\nDrücken Sie {0}, um fortzufahren."}},
    {{"Saved to C:\\Users\\{0}\\Documents\\$k.txt", "已保存到C:\\Users\\{0}\\Documents\\$k.txt",
      "Enregistré dans C:\\Users\\{0}\\Documents\\$k.txt", "Gespeichert unter C:\\Users\\{0}\\Documents\\$k.txt"}},
    {{"$N\t{0}", "$N\t{0}", "$N\t{0}", "$N\t{0}"}},
    {{"Visit www.example.com/help/$k for details.", "详情请访问www.example.com/help/$k。",
      "Consultez www.example.com/help/$k pour en savoir plus.",
      "Weitere Informationen unter www.example.com/help/$k."}},
    {{"$N: {0}%", "$N：{0}%", "$N : {0} %", "$N: {0} %"}},
    {{"$V $n?\n\nUnsaved changes will be lost.", "$V$N？\n\n未保存的更改将会丢失。",
      "$V : $n ?\n\nLes modifications non enregistrées seront perdues.",
      "$N $v?\n\nNicht gespeicherte Änderungen gehen verloren."}},
    {{"Loading $n... {0}/{1}", "正在加载$N……{0}/{1}", "Chargement : $n... {0}/{1}", "$N wird geladen... {0}/{1}"}},
    {{"Hold <key>{0}</key> and drag to $v the $n.", "按住<key>{0}</key>并拖动以$v$N。",
      "Maintenez <key>{0}</key> et faites glisser pour $v : $n.",
      "Halten Sie <key>{0}</key> gedrückt und ziehen Sie, um $N zu $v."}},
    {{"\"$N\" ($V)", "“$N”（$V）", "« $N » ($V)", "„$N“ ($V)"}},
    {{"Don't show this $n again", "不再显示此$N", "Ne plus afficher : $n", "$N nicht mehr anzeigen"}},
    {{"Could not $v the $n. Error %d.", "$V$N失败。错误%d。", "Échec : $v $n. Erreur %d.",
      "$N $v fehlgeschlagen. Fehler %d."}},
    {{"$N: %.1f km", "$N：%.1f公里", "$N : %.1f km", "$N: %.1f km"}},
};

// ASCII letters to lower case; other bytes unchanged.
std::string ascii_lower(std::string s) {
  for (char& c : s) {
    // Compared by hand, so no locale plays a part. The bytes of a UTF-8 sequence lie above 0x7F
    // and are never touched.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Lower-cases the first letter; knows the one non-ASCII capital in the
// tables ("É").
std::string lower_first(std::string s) {
  // Guards the access to s[0] and s[1] below.
  if (s.empty()) return s;
  // Only the first letter changes, so "Plan de vol" becomes "plan de vol" and a capital further on
  // would stay.
  if (s[0] >= 'A' && s[0] <= 'Z') {
    s[0] = static_cast<char>(s[0] - 'A' + 'a');
  } else if (s.compare(0, 2, "\xC3\x89") == 0) {
    // "É" is C3 89 and "é" is C3 A9 in UTF-8, so changing the second byte is enough: "Écran"
    // becomes "écran".
    s[1] = static_cast<char>(0xA9);
  }
  return s;
}

// "Flight Plan" -> "flight-plan", for web addresses and file names.
std::string slug(std::string_view en) {
  // Made for the English words, which are plain ASCII; accented letters would pass through
  // unchanged and not suit an address.
  std::string s = ascii_lower(std::string(en));
  for (char& c : s) {
    if (c == ' ') c = '-';
  }
  return s;
}

// The words that replace the tokens of a template in one language.
struct Vars {
  // vars_for fills these by position in a braced list, so their order must not change without
  // changing the lists there.
  std::string N, n, M, V, v, k;
};

// The words of `noun`, `noun2` and `verb` in `lang`.
Vars vars_for(int lang, const Noun& noun, const Noun& noun2, const Verb& verb) {
  Vars x;
  // Taken from the English noun in every language, so the address or file name in a text is the
  // same in all four translations.
  x.k = slug(noun.en);
  switch (lang) {
    case kEn:
      // The new value is built in full before it is assigned, so x.k on the right still holds the
      // slug from above.
      x = {noun.en, ascii_lower(noun.en), noun2.en, verb.en, ascii_lower(verb.en), x.k};
      break;
    case kZh:
      // Label and sentence forms are the same word, so $N and $n, like $V and $v, give the same
      // result.
      x = {noun.zh, noun.zh, noun2.zh, verb.zh, verb.zh, x.k};
      break;
    case kFr:
      // French words can start with "É", which ascii_lower would leave as a capital, so
      // lower_first is used.
      x = {noun.fr, lower_first(noun.fr), noun2.fr, verb.fr, lower_first(verb.fr), x.k};
      break;
    default:
      // German nouns keep their capital inside a sentence, so $n equals $N; only the verb has a
      // second form.
      x = {noun.de, noun.de, noun2.de, verb.de_label, verb.de_inf, x.k};
      break;
  }
  return x;
}

// `format` with its tokens ($N, $n, $M, $V, $v, $k) replaced by `x`.
std::string fill(std::string_view format, const Vars& x) {
  // Works in a single pass over `format`. Inserted words are not scanned again, so a "$" in a word
  // would stay as it is.
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A "$" at the very end has no letter after it and is copied as plain text.
    if (format[i] == '$' && i + 1 < format.size()) {
      // Stays null when the letter is no token. For "%1$d" the "d" matches no case, so the "$" is
      // copied below and the "d" in the next round.
      const std::string* value = nullptr;
      switch (format[i + 1]) {
        case 'N':
          value = &x.N;
          break;
        case 'n':
          value = &x.n;
          break;
        case 'M':
          value = &x.M;
          break;
        case 'V':
          value = &x.V;
          break;
        case 'v':
          value = &x.v;
          break;
        case 'k':
          value = &x.k;
          break;
        default:
          break;
      }
      if (value) {
        out += *value;
        // Skips the token's letter; the loop's own step then passes the "$". With "Open" and
        // "Map", "$V $N" gives "Open Map".
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace

// Draws the nouns, the verb and the template first and then fills all languages from the same
// choice, so the four texts translate each other. The order of the draws is part of the result:
// changing it changes the texts for a given seed.
Text make_text(Rng& rng) {
  Text t;
  // Kept as a table index, so make_key can look up the same noun and name the key after its text.
  t.noun = rng.below(std::size(kNouns));
  std::size_t noun2 = rng.below(std::size(kNouns));
  // Moves on to the next noun when both draws agree, so "$N $M" never becomes "Map Map". The
  // remainder takes the last index back to 0.
  if (noun2 == t.noun) noun2 = (noun2 + 1) % std::size(kNouns);
  // Drawn even when the template has no verb; uses_verb tells make_key whether it counts.
  t.verb = rng.below(std::size(kVerbs));
  // Labels are chosen in 11 of 20 cases. "$N" and "$V $N" stand twice among the ten labels, so
  // each makes up a fifth of them.
  const Template& tpl = rng.chance(11, 20) ? rng.pick(kLabels) : rng.pick(kSentences);
  // Looks at the English template rather than the finished text, where a verb could no longer be
  // told from other words.
  t.uses_verb = std::string_view(tpl.text[kEn]).find("$V") != std::string_view::npos ||
                std::string_view(tpl.text[kEn]).find("$v") != std::string_view::npos;
  for (int lang = 0; lang < kLangCount; ++lang) {
    t.lang[lang] = fill(tpl.text[lang], vars_for(lang, kNouns[t.noun], kNouns[noun2], kVerbs[t.verb]));
  }
  return t;
}

// ---------------------------------------------------------------------------
// Keys

// "Flight Plan" -> "FLIGHT_PLAN" or "FlightPlan".
std::string key_word(std::string_view en, bool upper) {
  std::string s;
  for (char c : en) {
    if (c == ' ') {
      // Without upper case the space is simply dropped, because the capital of the next word
      // already marks the border.
      if (upper) s += '_';
    } else if (upper && c >= 'a' && c <= 'z') {
      s += static_cast<char>(c - 'a' + 'A');
    } else {
      s += c;
    }
  }
  return s;
}

namespace {

// The three ways a package names its keys: "MENU_MAP_TITLE",
// "Menu.Map.Title", "TT:TOOLTIP.MAP.DESC".
enum class KeyStyle { kUpper, kDotted, kTooltip };

// Sections and suffixes of the keys of each KeyStyle.
const char* const kUpperSections[] = {"MENU",  "HUD", "DIALOG", "PANEL", "TOAST",
                                      "LABEL", "BTN", "MSG",    "ERR",   "OPTIONS"};
// These follow the last "_" of a key and are drawn with equal chance, whatever the text is, so a
// "BUTTON" key may well hold a whole sentence.
const char* const kUpperSuffixes[] = {"TITLE", "LABEL", "DESC", "TEXT", "HINT", "BUTTON", "CAPTION", "VALUE"};
// Some sections are also nouns of the texts, so a key such as "Map.Map.Title" can occur.
const char* const kDottedSections[] = {"Hud",     "Menu", "Dialog", "Panel",  "Toast",
                                       "Options", "Map",  "Flight", "Hangar", "Career"};
// The same words as for the upper-case keys, in the mixed case of the dotted style.
const char* const kDottedSuffixes[] = {"Label", "Title", "Desc", "Text", "Hint", "Button", "Caption", "Value"};
// "TOOLTIP" is repeated to weight the draw: it comes up in three of five.
const char* const kTooltipSections[] = {"TOOLTIP", "TOOLTIP", "TOOLTIP", "HELP", "INFO"};

// A key for `t` in `style`, with sections and suffixes drawn from `rng`.
std::string make_key(Rng& rng, KeyStyle style, const Text& t) {
  // Keys use the English words whatever languages the package is written in later.
  const std::string_view noun = kNouns[t.noun].en;
  const std::string_view verb = kVerbs[t.verb].en;
  std::string key;
  switch (style) {
    case KeyStyle::kUpper:
      // The section is turned into a std::string first, since two C strings cannot be joined with
      // "+".
      key = std::string(rng.pick(kUpperSections)) + "_" + key_word(noun, true);
      // With section "MENU", noun "Map", verb "Open" and suffix "TITLE" the key is
      // "MENU_MAP_OPEN_TITLE"; for a text without a verb it is "MENU_MAP_TITLE".
      if (t.uses_verb) key += "_" + key_word(verb, true);
      key += "_";
      // Drawn in a statement of its own, after the section. Two draws within one expression could
      // happen in either order, and the same seed could then give different keys.
      key += rng.pick(kUpperSuffixes);
      break;
    case KeyStyle::kDotted:
      key = std::string(rng.pick(kDottedSections)) + "." + key_word(noun, false);
      // The verb becomes a part of its own here, as in "Menu.FlightPlan.Open.Label".
      if (t.uses_verb) key += "." + key_word(verb, false);
      key += ".";
      key += rng.pick(kDottedSuffixes);
      break;
    case KeyStyle::kTooltip:
      key = std::string("TT:") + rng.pick(kTooltipSections) + "." + key_word(noun, true);
      // The verb is joined with "_" instead of ".", so noun and verb form one part:
      // "TT:TOOLTIP.FLIGHT_PLAN_OPEN.DESC".
      if (t.uses_verb) key += "_" + key_word(verb, true);
      key += rng.chance(3, 4) ? ".DESC" : ".TITLE";
      break;
  }
  return key;
}

}  // namespace

// ---------------------------------------------------------------------------
// Packages

std::vector<Entry> make_entries(Rng& rng, int count) {
  // Drawn once per call, so most keys of a package look alike.
  const KeyStyle main_style = static_cast<KeyStyle>(rng.below(3));
  std::vector<Entry> entries;
  // Holds every key handed out so far, numbered ones included, to keep the keys unique within the
  // package.
  std::set<std::string> used;
  // The cast keeps the comparison signed: a count of zero or less gives an empty list, whereas a
  // negative count turned unsigned would be huge.
  while (static_cast<int>(entries.size()) < count) {
    Entry e;
    e.text = make_text(rng);
    // One key in five draws its style afresh. That draw can hit the main style again, so a little
    // over 13 in 15 keys is not the share to expect but 13 in 15 itself: 4/5 + 1/5 * 1/3.
    const KeyStyle style = rng.chance(4, 5) ? main_style : static_cast<KeyStyle>(rng.below(3));
    std::string key = make_key(rng, style, e.text);
    // Two texts with the same noun, section and suffix lead to the same key, and the keys become
    // member names of one JSON object.
    if (used.count(key)) {
      // Counts from 2, as the first holder keeps the plain key: a second "MENU_MAP_TITLE" becomes
      // "MENU_MAP_TITLE_2" and a third "MENU_MAP_TITLE_3". The search ends because `used` is
      // finite.
      for (int n = 2;; ++n) {
        std::string numbered = key + "_" + std::to_string(n);
        if (!used.count(numbered)) {
          key = numbered;
          break;
        }
      }
    }
    // Must come before the move on the next line, which leaves `key` without a reliable value.
    used.insert(key);
    e.key = std::move(key);
    entries.push_back(std::move(e));
  }
  // The entries stay in the order they were made, not sorted by key.
  return entries;
}

}  // namespace sample_game
