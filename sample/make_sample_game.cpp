// make_sample_game: writes a synthetic game folder (language package files
// among unrelated files) for tests, benchmarks and the sample run.
//
//   make_sample_game OUT_DIR [small|large] [--seed N]
//
// OUT_DIR must not exist or be an empty folder. The output is a function of
// the size and the seed alone: the generator draws from its own splitmix64
// sequence with integer arithmetic, never iterates an unordered container and
// writes names and texts from fixed tables, so two runs give byte-identical
// trees on every platform.
//
// The language package files are written in the style of the game's own
// exporter: 4-space or tab indentation, LF line ends, unsorted keys, extra
// members ("Version", "Revision", "Meta", "Header", "Tags") around the
// strings, and in some packages "/" written as "\/".
//
// Exit status: 0 done, 1 a file could not be written, 2 bad usage or an
// unusable OUT_DIR.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// Random numbers

// splitmix64; below() reduces by modulo, which is deterministic everywhere.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [0, n); n > 0.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  // Uniform in [lo, hi].
  int range(int lo, int hi) { return lo + static_cast<int>(below(static_cast<std::size_t>(hi - lo + 1))); }
  // True with probability num/den.
  bool chance(std::size_t num, std::size_t den) { return below(den) < num; }
  template <class T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(N)];
  }
  // An independent sequence for one part of the tree, so that changing how
  // many numbers one package draws does not shift every later package.
  Rng fork(std::uint64_t salt) { return Rng(next() ^ (salt * 0xD1B54A32D192ED03ULL)); }

 private:
  std::uint64_t state_;
};

// ---------------------------------------------------------------------------
// Words and texts

enum Lang { kEn = 0, kZh = 1, kFr = 2, kDe = 3 };
constexpr int kLangCount = 4;
const char* const kLangTag[kLangCount] = {"en-US", "zh-CN", "fr-FR", "de-DE"};
constexpr unsigned kHasEn = 1, kHasZh = 2, kHasFr = 4, kHasDe = 8;
constexpr unsigned kAllLangs = kHasEn | kHasZh | kHasFr | kHasDe;

struct Noun {
  const char* en;
  const char* zh;
  const char* fr;
  const char* de;
};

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

struct Verb {
  const char* en;
  const char* zh;
  const char* fr;        // label form; the infinitive is the same in lower case
  const char* de_label;  // "Öffnen"
  const char* de_inf;    // "öffnen"
};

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
  const char* text[kLangCount];
};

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

const Template kSentences[] = {
    {{"Press {0} to $v the $n.", "按{0}$v$N。", "Appuyez sur {0} pour $v : $n.",
      "Drücken Sie {0}, um $N zu $v."}},
    {{"$N: %s", "$N：%s", "$N : %s", "$N: %s"}},
    {{"Unable to $v \"$N\".", "无法$v“$N”。", "Impossible de $v « $N ».",
      "\"$N\" kann nicht ausgeführt werden: $V."}},
    {{"%1$d of %2$d $n selected", "已选择%1$d/%2$d个$N", "%1$d sur %2$d sélectionné(s) : $N",
      "%1$d von %2$d ausgewählt: $N"}},
    {{"<b>$N</b> is not available.", "<b>$N</b>不可用。", "<b>$N</b> n'est pas disponible.",
      "<b>$N</b> ist nicht verfügbar."}},
    {{"Are you sure you want to $v '$N'?", "确定要$v“$N”吗？", "Voulez-vous vraiment $v « $N » ?",
      "Möchten Sie '$N' wirklich $v?"}},
    {{"$N\nPress {0} to continue.", "$N\n按{0}继续。", "$N\nAppuyez sur {0} pour continuer.",
      "$N\nDrücken Sie {0}, um fortzufahren."}},
    {{"Saved to C:\\Users\\{0}\\Documents\\$k.txt", "已保存到C:\\Users\\{0}\\Documents\\$k.txt",
      "Enregistré dans C:\\Users\\{0}\\Documents\\$k.txt",
      "Gespeichert unter C:\\Users\\{0}\\Documents\\$k.txt"}},
    {{"$N\t{0}", "$N\t{0}", "$N\t{0}", "$N\t{0}"}},
    {{"Visit www.example.com/help/$k for details.", "详情请访问www.example.com/help/$k。",
      "Consultez www.example.com/help/$k pour en savoir plus.",
      "Weitere Informationen unter www.example.com/help/$k."}},
    {{"$N: {0}%", "$N：{0}%", "$N : {0} %", "$N: {0} %"}},
    {{"$V $n?\n\nUnsaved changes will be lost.", "$V$N？\n\n未保存的更改将会丢失。",
      "$V : $n ?\n\nLes modifications non enregistrées seront perdues.",
      "$N $v?\n\nNicht gespeicherte Änderungen gehen verloren."}},
    {{"Loading $n... {0}/{1}", "正在加载$N……{0}/{1}", "Chargement : $n... {0}/{1}",
      "$N wird geladen... {0}/{1}"}},
    {{"Hold <key>{0}</key> and drag to $v the $n.", "按住<key>{0}</key>并拖动以$v$N。",
      "Maintenez <key>{0}</key> et faites glisser pour $v : $n.",
      "Halten Sie <key>{0}</key> gedrückt und ziehen Sie, um $N zu $v."}},
    {{"\"$N\" ($V)", "“$N”（$V）", "« $N » ($V)", "„$N“ ($V)"}},
    {{"Don't show this $n again", "不再显示此$N", "Ne plus afficher : $n", "$N nicht mehr anzeigen"}},
    {{"Could not $v the $n. Error %d.", "$V$N失败。错误%d。", "Échec : $v $n. Erreur %d.",
      "$N $v fehlgeschlagen. Fehler %d."}},
    {{"$N: %.1f km", "$N：%.1f公里", "$N : %.1f km", "$N: %.1f km"}},
};

std::string ascii_lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

// Lower-cases the first letter; knows the one non-ASCII capital in the
// tables ("É").
std::string lower_first(std::string s) {
  if (s.empty()) return s;
  if (s[0] >= 'A' && s[0] <= 'Z') {
    s[0] = static_cast<char>(s[0] - 'A' + 'a');
  } else if (s.compare(0, 2, "\xC3\x89") == 0) {
    s[1] = static_cast<char>(0xA9);
  }
  return s;
}

std::string slug(std::string_view en) {
  std::string s = ascii_lower(std::string(en));
  for (char& c : s) {
    if (c == ' ') c = '-';
  }
  return s;
}

struct Vars {
  std::string N, n, M, V, v, k;
};

Vars vars_for(int lang, const Noun& noun, const Noun& noun2, const Verb& verb) {
  Vars x;
  x.k = slug(noun.en);
  switch (lang) {
    case kEn:
      x = {noun.en, ascii_lower(noun.en), noun2.en, verb.en, ascii_lower(verb.en), x.k};
      break;
    case kZh:
      x = {noun.zh, noun.zh, noun2.zh, verb.zh, verb.zh, x.k};
      break;
    case kFr:
      x = {noun.fr, lower_first(noun.fr), noun2.fr, verb.fr, lower_first(verb.fr), x.k};
      break;
    default:
      x = {noun.de, noun.de, noun2.de, verb.de_label, verb.de_inf, x.k};
      break;
  }
  return x;
}

std::string fill(std::string_view format, const Vars& x) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '$' && i + 1 < format.size()) {
      const std::string* value = nullptr;
      switch (format[i + 1]) {
        case 'N': value = &x.N; break;
        case 'n': value = &x.n; break;
        case 'M': value = &x.M; break;
        case 'V': value = &x.V; break;
        case 'v': value = &x.v; break;
        case 'k': value = &x.k; break;
        default: break;
      }
      if (value) {
        out += *value;
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

struct Text {
  std::string lang[kLangCount];
  std::size_t noun = 0;  // index into kNouns, for the key
  std::size_t verb = 0;  // index into kVerbs
  bool uses_verb = false;
};

Text make_text(Rng& rng) {
  Text t;
  t.noun = rng.below(std::size(kNouns));
  std::size_t noun2 = rng.below(std::size(kNouns));
  if (noun2 == t.noun) noun2 = (noun2 + 1) % std::size(kNouns);
  t.verb = rng.below(std::size(kVerbs));
  const Template& tpl = rng.chance(11, 20) ? rng.pick(kLabels) : rng.pick(kSentences);
  t.uses_verb = std::string_view(tpl.text[kEn]).find("$V") != std::string_view::npos ||
                std::string_view(tpl.text[kEn]).find("$v") != std::string_view::npos;
  for (int lang = 0; lang < kLangCount; ++lang) {
    t.lang[lang] = fill(tpl.text[lang], vars_for(lang, kNouns[t.noun], kNouns[noun2], kVerbs[t.verb]));
  }
  return t;
}

// ---------------------------------------------------------------------------
// Keys

enum class KeyStyle { kUpper, kDotted, kTooltip };

const char* const kUpperSections[] = {"MENU", "HUD", "DIALOG", "PANEL", "TOAST", "LABEL", "BTN", "MSG", "ERR", "OPTIONS"};
const char* const kUpperSuffixes[] = {"TITLE", "LABEL", "DESC", "TEXT", "HINT", "BUTTON", "CAPTION", "VALUE"};
const char* const kDottedSections[] = {"Hud", "Menu", "Dialog", "Panel", "Toast", "Options", "Map", "Flight", "Hangar", "Career"};
const char* const kDottedSuffixes[] = {"Label", "Title", "Desc", "Text", "Hint", "Button", "Caption", "Value"};
const char* const kTooltipSections[] = {"TOOLTIP", "TOOLTIP", "TOOLTIP", "HELP", "INFO"};

// "Flight Plan" -> "FLIGHT_PLAN" or "FlightPlan".
std::string key_word(std::string_view en, bool upper) {
  std::string s;
  for (char c : en) {
    if (c == ' ') {
      if (upper) s += '_';
    } else if (upper && c >= 'a' && c <= 'z') {
      s += static_cast<char>(c - 'a' + 'A');
    } else {
      s += c;
    }
  }
  return s;
}

std::string make_key(Rng& rng, KeyStyle style, const Text& t) {
  const std::string_view noun = kNouns[t.noun].en;
  const std::string_view verb = kVerbs[t.verb].en;
  std::string key;
  switch (style) {
    case KeyStyle::kUpper:
      key = std::string(rng.pick(kUpperSections)) + "_" + key_word(noun, true);
      if (t.uses_verb) key += "_" + key_word(verb, true);
      key += "_";
      key += rng.pick(kUpperSuffixes);
      break;
    case KeyStyle::kDotted:
      key = std::string(rng.pick(kDottedSections)) + "." + key_word(noun, false);
      if (t.uses_verb) key += "." + key_word(verb, false);
      key += ".";
      key += rng.pick(kDottedSuffixes);
      break;
    case KeyStyle::kTooltip:
      key = std::string("TT:") + rng.pick(kTooltipSections) + "." + key_word(noun, true);
      if (t.uses_verb) key += "_" + key_word(verb, true);
      key += rng.chance(3, 4) ? ".DESC" : ".TITLE";
      break;
  }
  return key;
}

// ---------------------------------------------------------------------------
// Packages

struct Entry {
  std::string key;
  Text text;
};

// Texts of one package; keys are unique and in generation (unsorted) order.
std::vector<Entry> make_entries(Rng& rng, int count) {
  const KeyStyle main_style = static_cast<KeyStyle>(rng.below(3));
  std::vector<Entry> entries;
  std::set<std::string> used;
  while (static_cast<int>(entries.size()) < count) {
    Entry e;
    e.text = make_text(rng);
    const KeyStyle style = rng.chance(4, 5) ? main_style : static_cast<KeyStyle>(rng.below(3));
    std::string key = make_key(rng, style, e.text);
    if (used.count(key)) {
      for (int n = 2;; ++n) {
        std::string numbered = key + "_" + std::to_string(n);
        if (!used.count(numbered)) {
          key = numbered;
          break;
        }
      }
    }
    used.insert(key);
    e.key = std::move(key);
    entries.push_back(std::move(e));
  }
  return entries;
}

// How one package's files are written.
struct Style {
  std::string indent;
  bool escape_slash = false;
  int member_order = 0;
  bool header_first = false;
  bool final_line_end = true;
  const char* revision = "1.50";
  int version = 3;
  bool tags = false;
};

Style pick_style(Rng& rng) {
  static const char* const kRevisions[] = {"1.50", "1.50", "2.0", "1.10", "0.750", "3.00"};
  Style s;
  s.indent = rng.chance(2, 3) ? "    " : "\t";
  s.escape_slash = rng.chance(1, 4);
  s.member_order = static_cast<int>(rng.below(3));
  s.header_first = rng.chance(1, 3);
  s.final_line_end = rng.chance(3, 4);
  s.revision = rng.pick(kRevisions);
  s.version = rng.chance(4, 5) ? 3 : 2;
  s.tags = rng.chance(1, 2);
  return s;
}

void append_json_string(std::string& out, std::string_view s, bool escape_slash) {
  static const char kHex[] = "0123456789abcdef";
  out += '"';
  for (char ch : s) {
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '/':
        out += escape_slash ? "\\/" : "/";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

using Members = std::vector<std::pair<std::string, std::string>>;  // name, rendered value

std::string quoted(std::string_view s, const Style& style) {
  std::string out;
  append_json_string(out, s, style.escape_slash);
  return out;
}

// An object whose member values are already rendered for `level` + 1.
std::string render_object(const Members& members, int level, const Style& style) {
  if (members.empty()) return "{}";
  std::string out = "{\n";
  for (std::size_t i = 0; i < members.size(); ++i) {
    for (int l = 0; l <= level; ++l) out += style.indent;
    append_json_string(out, members[i].first, style.escape_slash);
    out += ": ";
    out += members[i].second;
    if (i + 1 < members.size()) out += ',';
    out += '\n';
  }
  for (int l = 0; l < level; ++l) out += style.indent;
  out += '}';
  return out;
}

// One language package file. `strings` null: "LocalisationPackage": {}.
std::string render_package_file(const char* language, const std::vector<std::pair<std::string, std::string>>* strings,
                                const Style& style) {
  std::string package;
  if (!strings) {
    package = "{}";
  } else {
    Members texts;
    texts.reserve(strings->size());
    for (const auto& [key, text] : *strings) texts.emplace_back(key, quoted(text, style));
    const std::string meta = render_object({{"Generated", "true"}, {"Owner", "null"}}, 2, style);
    Members m;
    const std::pair<std::string, std::string> lang{"Language", quoted(language, style)};
    const std::pair<std::string, std::string> version{"Version", std::to_string(style.version)};
    const std::pair<std::string, std::string> revision{"Revision", style.revision};
    const std::pair<std::string, std::string> str{"Strings", render_object(texts, 2, style)};
    const std::pair<std::string, std::string> met{"Meta", meta};
    switch (style.member_order) {
      case 0: m = {lang, version, revision, str, met}; break;
      case 1: m = {version, lang, met, str, revision}; break;
      default: m = {str, lang, revision, version, met}; break;
    }
    if (style.tags) m.emplace_back("Tags", "[\"ui\", \"text\"]");
    package = render_object(m, 1, style);
  }
  const std::string header = render_object(
      {{"Tool", quoted("locpak-export", style)}, {"Build", "20817"}, {"Date", quoted("2021/03/04", style)}}, 1, style);
  Members top;
  if (style.header_first) top.emplace_back("Header", header);
  top.emplace_back("LocalisationPackage", package);
  if (!style.header_first) top.emplace_back("Header", header);
  std::string doc = render_object(top, 0, style);
  if (style.final_line_end) doc += '\n';
  return doc;
}

// ---------------------------------------------------------------------------
// Noise files

struct NoiseKind {
  const char* folder;  // name of a folder of such files
  const char* stem;
  const char* ext;
};

const NoiseKind kNoiseKinds[] = {
    {"textures", "tex", ".png"},     {"textures", "tex", ".dds"},   {"models", "mesh", ".bin"},
    {"models", "model", ".xml"},     {"models", "model", ".gltf"},  {"sounds", "snd", ".wav"},
    {"panels", "panel", ".xml"},     {"panels", "panel", ".cfg"},   {"effects", "fx", ".bin"},
    {"materials", "mat", ".json"},   {"scenery", "tile", ".bin"},   {"icons", "icon", ".png"},
    {"fonts", "glyphs", ".bin"},     {"data", "table", ".json"},    {"shaders", "shader", ".bin"},
    {"animations", "anim", ".xml"},  {"config", "settings", ".cfg"}, {"docs", "notes", ".txt"},
    {"thumbnails", "thumb", ".jpg"}, {"liveries", "livery", ".cfg"},
};

const char* const kLooseNames[] = {
    "readme.txt", "manifest.json", "layout.json", "thumbnail.jpg", "panel.xml",   "model.bin",
    "sounds.cfg", "license.txt",   "changelog.txt", "en-US.txt", "fr-FR.loc", "strings.locPak.old",
    "preview.png", "atlas.dds",
};

std::string random_bytes(Rng& rng, std::size_t n) {
  std::string s;
  s.reserve(n);
  while (s.size() < n) {
    std::uint64_t r = rng.next();
    for (int i = 0; i < 8 && s.size() < n; ++i, r >>= 8) s += static_cast<char>(r & 0xFF);
  }
  return s;
}

std::string noise_content(Rng& rng, std::string_view name, bool small) {
  const std::size_t size = small ? 16 + rng.below(240) : rng.below(160);
  auto ends = [&](std::string_view ext) {
    return name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
  };
  const std::string id = std::to_string(rng.below(100000));
  if (ends(".png")) return "\x89PNG\r\n\x1a\n" + random_bytes(rng, size);
  if (ends(".dds")) return "DDS |" + random_bytes(rng, size);
  if (ends(".jpg")) return "\xFF\xD8\xFF\xE0" + random_bytes(rng, size);
  if (ends(".wav")) return "RIFF" + random_bytes(rng, 4) + "WAVEfmt " + random_bytes(rng, size);
  if (ends(".xml")) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ModelInfo version=\"1.1\">\n  <LOD minSize=\"" + id +
           "\" ModelFile=\"lod_" + id + ".gltf\"/>\n</ModelInfo>\n";
  }
  if (ends(".gltf")) return "{\"asset\": {\"version\": \"2.0\"}, \"buffers\": [{\"byteLength\": " + id + "}]}\n";
  if (ends(".json")) {
    if (rng.chance(1, 2)) {
      return "{\n  \"content_type\": \"SCENERY\",\n  \"title\": \"Sample content " + id +
             "\",\n  \"package_version\": \"1.0." + std::to_string(rng.below(20)) + "\",\n  \"dependencies\": []\n}\n";
    }
    return "{\n  \"content\": [\n    {\"path\": \"textures/tex_" + id + ".png\", \"size\": " +
           std::to_string(rng.below(1u << 20)) + ", \"date\": 132537600000000000}\n  ]\n}\n";
  }
  if (ends(".cfg")) return "[VERSION]\nmajor = 1\nminor = " + std::to_string(rng.below(10)) + "\n\n[GENERAL]\nid = " + id + "\n";
  if (ends(".txt") || ends(".old") || ends(".loc")) {
    return "Sample content " + id + ".\nCopy this folder into the game folder and restart the game.\n";
  }
  return random_bytes(rng, size);
}

// ---------------------------------------------------------------------------
// The tree writer

struct Stats {
  long packages = 0;
  long english_texts = 0;
  long chinese_texts = 0;
  long entries = 0;
};

class TreeWriter {
 public:
  explicit TreeWriter(fs::path root) : root_(std::move(root)) {}

  // Creates `rel` ("a/b/c") and any missing parent below the root.
  void dir(const std::string& rel) {
    if (rel.empty() || dirs_.count(rel)) return;
    const std::size_t slash = rel.rfind('/');
    if (slash != std::string::npos) dir(rel.substr(0, slash));
    std::error_code ec;
    if (!fs::create_directory(root_ / rel, ec) || ec) {
      throw std::runtime_error("cannot create folder " + (root_ / rel).string() + ": " + ec.message());
    }
    dirs_.insert(rel);
    taken_.insert(rel);
    all_dirs_.push_back(rel);
    ++stats.entries;
  }

  void file(const std::string& rel, std::string_view content) {
    const std::size_t slash = rel.rfind('/');
    if (slash != std::string::npos) dir(rel.substr(0, slash));
    if (!taken_.insert(rel).second) throw std::logic_error("name used twice: " + rel);
    std::ofstream out(root_ / rel, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + (root_ / rel).string());
    ++stats.entries;
    ++files_;
  }

  long files() const { return files_; }
  bool taken(const std::string& rel) const { return taken_.count(rel) != 0; }
  // Every folder created so far, in creation order.
  const std::vector<std::string>& dirs() const { return all_dirs_; }

  Stats stats;

 private:
  fs::path root_;
  std::set<std::string> dirs_;
  std::unordered_set<std::string> taken_;  // membership only, never iterated
  std::vector<std::string> all_dirs_;
  long files_ = 0;
};

std::string join(const std::string& parent, std::string_view name) {
  return parent.empty() ? std::string(name) : parent + "/" + std::string(name);
}

int depth_of(const std::string& rel) {
  int d = rel.empty() ? 0 : 1;
  for (char c : rel) d += c == '/';
  return d;
}

// The rarities of the small tree, each written once.
enum class Odd { kNone, kBakCopy, kBom, kNotJson, kFilledChinese, kEmptyChineseStrings, kEmptyPackage };

struct PackagePlan {
  std::string dir;
  unsigned langs = kAllLangs;
  Odd odd = Odd::kNone;
  int texts = 0;
  bool control_char = false;  // the first text starts with U+0001
};

void write_package(TreeWriter& w, const PackagePlan& plan, Rng rng) {
  const Style style = pick_style(rng);
  std::vector<Entry> entries = make_entries(rng, plan.texts);
  if (plan.control_char && !entries.empty()) {
    for (std::string& s : entries[0].text.lang) s.insert(0, 1, '\x01');
  }
  // Chinese texts: now and then one left in English; in some packages a few
  // keys untranslated (missing) and a stale key or two that English lost.
  const bool partial = rng.chance(1, 6);
  std::vector<std::pair<std::string, std::string>> strings[kLangCount];
  for (const Entry& e : entries) {
    strings[kEn].emplace_back(e.key, e.text.lang[kEn]);
    strings[kFr].emplace_back(e.key, e.text.lang[kFr]);
    strings[kDe].emplace_back(e.key, e.text.lang[kDe]);
    if (partial && rng.chance(1, 8)) continue;
    strings[kZh].emplace_back(e.key, rng.chance(1, 30) ? e.text.lang[kEn] : e.text.lang[kZh]);
  }
  if (partial) {
    const Text stale = make_text(rng);
    strings[kZh].emplace_back("OBSOLETE_" + key_word(kNouns[stale.noun].en, true) + "_TEXT", stale.lang[kZh]);
  }
  if (plan.odd == Odd::kEmptyChineseStrings) strings[kZh].clear();

  for (int lang = 0; lang < kLangCount; ++lang) {
    if (!(plan.langs & (1u << lang))) continue;
    const std::string rel = join(plan.dir, std::string(kLangTag[lang]) + ".locPak");
    std::string doc;
    if (lang == kEn && plan.odd == Odd::kEmptyPackage) {
      doc = render_package_file(kLangTag[lang], nullptr, style);
    } else if (lang == kEn && plan.odd == Odd::kFilledChinese) {
      std::vector<std::pair<std::string, std::string>> filled;
      for (const Entry& e : entries) filled.emplace_back(e.key, e.text.lang[kZh]);
      doc = render_package_file("zh-CN", &filled, style);
    } else {
      doc = render_package_file(kLangTag[lang], &strings[lang], style);
      if (lang == kEn && plan.odd == Odd::kBom) doc.insert(0, "\xEF\xBB\xBF");
      if (lang == kEn && plan.odd == Odd::kNotJson) doc.resize(doc.size() * 3 / 5);
      // Counted: texts of files that read as language packages of their tag.
      if (lang == kEn && plan.odd != Odd::kNotJson) w.stats.english_texts += static_cast<long>(strings[kEn].size());
      if (lang == kZh) w.stats.chinese_texts += static_cast<long>(strings[kZh].size());
    }
    w.file(rel, doc);
    if (lang == kEn && plan.odd == Odd::kBakCopy) w.file(rel + ".bak", doc);
  }
  ++w.stats.packages;
}

// A loose file or a folder of similar files below a random existing folder;
// returns after writing at most `budget` entries.
void write_noise(TreeWriter& w, Rng& rng, std::vector<std::string>& parents, long budget, int max_cluster,
                 bool small) {
  const std::string parent = parents[rng.below(parents.size())];
  if (rng.chance(1, 4)) {
    const std::string rel = join(parent, rng.pick(kLooseNames));
    if (!w.taken(rel)) w.file(rel, noise_content(rng, rel, small));
    return;
  }
  const NoiseKind& kind = rng.pick(kNoiseKinds);
  std::string folder = join(parent, kind.folder);
  for (int n = 2; w.taken(folder); ++n) folder = join(parent, std::string(kind.folder) + "_" + std::to_string(n));
  w.dir(folder);
  --budget;
  const long files = std::min<long>(budget, rng.range(1, max_cluster));
  for (long i = 0; i < files; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_%04ld%s", kind.stem, i, kind.ext);
    const std::string rel = join(folder, name);
    w.file(rel, noise_content(rng, rel, small));
  }
  if (depth_of(folder) < 8 && rng.chance(1, 3)) parents.push_back(folder);
}

// ---------------------------------------------------------------------------
// The two sizes

void make_small(TreeWriter& w, std::uint64_t seed) {
  Rng rng(seed);
  const PackagePlan plans[] = {
      {"Official/OneStore/aero-hud-core", kAllLangs, Odd::kBakCopy, 0, true},
      {"Official/OneStore/ui-menu-common", kAllLangs, Odd::kBom, 0, false},
      {"Official/OneStore/cockpit-gauges-base", kHasEn | kHasFr | kHasDe, Odd::kNone, 0, false},
      {"Official/OneStore/fuel-planner-tools", kAllLangs, Odd::kNone, 0, false},
      {"Official/OneStore/legacy-stub", kHasEn, Odd::kEmptyPackage, 0, false},
      {"Official/Base/shared-ui", kAllLangs, Odd::kNone, 0, false},
      {"Community/liveries-pack/deep/shared-ui", kAllLangs, Odd::kNone, 0, false},
      {"pilot-logbook", kAllLangs, Odd::kEmptyChineseStrings, 0, false},
      {"Community/weather-radar-ext", kHasEn | kHasZh, Odd::kNone, 0, false},
      {"Community/nav-chart-atlas", kAllLangs, Odd::kNotJson, 0, false},
      {"Community/fan-translations/prefilled-ui", kHasEn | kHasFr | kHasDe, Odd::kFilledChinese, 0, false},
      {"Community/airports/nested/tower-radio-ext", kAllLangs, Odd::kNone, 0, false},
  };
  std::uint64_t salt = 0;
  for (PackagePlan plan : plans) {
    plan.texts = rng.range(5, 30);
    write_package(w, plan, rng.fork(++salt));
  }
  // About 50 unrelated files in all, two of them in a folder that only looks
  // like a language package file.
  w.file("readme.txt", noise_content(rng, "readme.txt", true));
  std::vector<std::string> parents = w.dirs();
  const long noise_end = w.files() + 47;
  while (w.files() < noise_end) write_noise(w, rng, parents, noise_end - w.files() + 1, 5, true);
  w.file("Community/misc-assets/en-US.locPak/readme.txt", noise_content(rng, "readme.txt", true));
  w.file("Community/misc-assets/en-US.locPak/blob.bin", noise_content(rng, "blob.bin", true));
}

const char* const kPackagePrefixes[] = {
    "aero",   "nav",     "ui",      "hud",    "cockpit", "cabin",   "radio",  "weather", "map",    "pilot",
    "fuel",   "engine",  "ground",  "tower",  "traffic", "route",   "airport", "runway", "camera", "panel",
    "menu",   "mission", "lesson",  "cargo",  "livery",  "sound",   "lighting", "terrain", "marine", "heli"};
const char* const kPackageMiddles[] = {"core", "common", "menu", "hud", "panel", "tools", "ext",
                                       "data", "ui",     "text", "kit", "hub",   "view",  "assist"};
const char* const kPackageSuffixes[] = {"base", "pack",  "lite",  "plus", "pro",   "main", "extra",
                                        "legacy", "shared", "v2", "addon", "bundle"};
const char* const kVendorFirst[] = {"north", "blue", "iron", "silver", "red", "wild", "quiet", "bright",
                                    "cloud", "sky", "lone", "high", "far", "old", "swift", "amber"};
const char* const kVendorSecond[] = {"wind", "cirrus", "falcon", "harbor", "ridge", "pine", "stone", "river",
                                     "meadow", "comet", "valley", "summit"};
const char* const kVendorThird[] = {"works", "studio", "labs", "design", "sim", "team", "crafts", "hangar"};
const char* const kCategories[] = {"aircraft", "airports", "liveries", "scenery", "tools", "missions",
                                   "utilities", "legacy", "addons", "extras", "variants", "v2", "beta", "shared"};

void make_large(TreeWriter& w, std::uint64_t seed) {
  Rng rng(seed);
  const int kPackages = 3000;
  const long kEntries = 290000;

  std::vector<std::string> vendors;
  for (int i = 0; i < 160; ++i) {
    std::string v = std::string(rng.pick(kVendorFirst)) + "-" + rng.pick(kVendorSecond) + "-" + rng.pick(kVendorThird);
    if (std::find(vendors.begin(), vendors.end(), v) == vendors.end()) vendors.push_back(v);
  }
  std::set<std::string> names;
  std::uint64_t salt = 0;
  for (int i = 0; i < kPackages; ++i) {
    std::string name = std::string(rng.pick(kPackagePrefixes)) + "-" + rng.pick(kPackageMiddles);
    if (rng.chance(1, 2)) name += std::string("-") + rng.pick(kPackageSuffixes);
    if (names.count(name)) {
      for (int n = 2;; ++n) {
        if (!names.count(name + "-" + std::to_string(n))) {
          name += "-" + std::to_string(n);
          break;
        }
      }
    }
    names.insert(name);

    // Depth 2-6: 10% / 35% / 30% / 15% / 10%.
    const std::size_t r = rng.below(20);
    const int depth = r < 2 ? 2 : r < 9 ? 3 : r < 15 ? 4 : r < 18 ? 5 : 6;
    const bool official = rng.chance(1, 3);
    std::string dir = official ? "Official" : "Community";
    for (int level = 2; level < depth; ++level) {
      if (level == 2 && official) {
        dir += rng.chance(2, 3) ? "/OneStore" : "/Base";
      } else if (level == 2 || (level == 3 && official)) {
        dir += "/" + vendors[rng.below(vendors.size())];
      } else {
        dir += std::string("/") + rng.pick(kCategories);
      }
    }
    PackagePlan plan;
    plan.dir = join(dir, name);
    plan.langs = kHasEn;
    if (rng.chance(2, 3)) plan.langs |= kHasZh;
    const std::size_t other = rng.below(100);
    if (other < 85) plan.langs |= kHasFr | kHasDe;
    else if (other < 89) plan.langs |= kHasFr;
    else if (other < 92) plan.langs |= kHasDe;
    plan.texts = rng.range(20, 380);
    plan.control_char = rng.chance(1, 40);
    write_package(w, plan, rng.fork(++salt));
    if (rng.chance(1, 2)) w.file(join(plan.dir, "manifest.json"), noise_content(rng, "manifest.json", false));
  }

  std::vector<std::string> parents = w.dirs();
  while (w.stats.entries < kEntries) write_noise(w, rng, parents, kEntries - w.stats.entries, 120, false);
}

int usage() {
  std::fprintf(stderr, "usage: make_sample_game OUT_DIR [small|large] [--seed N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_arg;
  std::string size = "small";
  std::uint64_t seed = 1;
  bool have_out = false, have_size = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seed") {
      if (i + 1 >= argc) return usage();
      const std::string value = argv[++i];
      char* end = nullptr;
      seed = std::strtoull(value.c_str(), &end, 10);
      if (value.empty() || value[0] == '-' || *end != '\0') return usage();
    } else if (!have_out) {
      out_arg = arg;
      have_out = true;
    } else if (!have_size && (arg == "small" || arg == "large")) {
      size = arg;
      have_size = true;
    } else {
      return usage();
    }
  }
  if (!have_out || out_arg.empty()) return usage();

  const fs::path out = fs::u8path(out_arg);
  std::error_code ec;
  const fs::file_status status = fs::status(out, ec);
  if (fs::exists(status)) {
    if (!fs::is_directory(status) || !fs::is_empty(out, ec) || ec) {
      std::fprintf(stderr, "make_sample_game: %s exists and is not an empty folder\n", out_arg.c_str());
      return 2;
    }
  } else if (!fs::create_directories(out, ec) || ec) {
    std::fprintf(stderr, "make_sample_game: cannot create %s: %s\n", out_arg.c_str(), ec.message().c_str());
    return 2;
  }

  try {
    TreeWriter w(out);
    if (size == "large") {
      make_large(w, seed);
    } else {
      make_small(w, seed);
    }
    std::printf("make_sample_game: %s tree, seed %llu: %ld packages, %ld English texts, %ld Chinese texts, %ld entries\n",
                size.c_str(), static_cast<unsigned long long>(seed), w.stats.packages, w.stats.english_texts,
                w.stats.chinese_texts, w.stats.entries);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_sample_game: %s\n", e.what());
    return 1;
  }
  return 0;
}
