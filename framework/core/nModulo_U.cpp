/*
 * Holds the names and sets of the program's modules, and the process-wide settings of the running
 * program. Two parallel tables indexed by ordinal give each module its enumerator name and its
 * display text. TnPerModulos keeps a set of modules as bits indexed the same way, and each
 * function here that takes an ordinal checks it against the enum's range first. The running
 * module, the cloud and HTTP flags and the product number are plain globals behind getters and
 * setters. nConfig hands out one shared configuration object, created on first use.
 */
#include "nModulo_U.h"

#include <QString>
#include <QStringList>

namespace {

// Indexed by ordinal, so entry i must be the enumerator name of module i. nModuloDoArquivo derives
// file prefixes from these names by dropping their first three characters.
const char *const NomesPerModulo[nQtdePerModulo] = {
    "npmnQev",
    "npmnBux",
    "npmnVuq",
    "npmnXoj",
    "npmnQax",
    "npmnKiv",
    "npmnWuk",
    "npmnWix",
    "npmnQOH",
    "npmnQyb",
    "npmnM10",
    "npmnYRV",
    "npmnKJU",
    "npmnYod",
    "npmnM14",
    "npmnFub",
    "npmnM16",
    "npmnM17",
    "npmnM18",
    "npmnM19",
    "npmnM20",
    "npmnM21",
    "npmnM22",
    "npmnM23",
    "npmnM24",
    "npmnM25",
    "npmnM26",
    "npmnM27",
    "npmnM28",
    "npmnM29",
    "npmnM30",
    "npmnM31",
    "npmnM32",
    "npmnM33",
    "npmnM34",
    "npmnM35",
    "npmnM36",
    "npmnM37",
    "npmnM38",
    "npmnM39",
    "npmnM40",
    "npmnM41",
    "npmnM42",
    "npmnM43",
    "npmnM44",
    "npmnM45",
    "npmnM46",
    "npmnM47",
    "npmnM48",
    "npmnM49",
    "npmnVug",
    "npmnHix",
    "npmnJov",
    "npmnJup",
    "npmnZuv",
    "npmnM55",
    "npmnM56",
    "npmnM57",
    "npmnM58",
    "npmnM59",
    "npmnM60",
    "npmnM61",
    "npmnM62",
    "npmnM63",
    "npmnM64",
    "npmnM65",
    "npmnM66",
    "npmnM67",
    "npmnM68",
    "npmnM69",
    "npmnM70",
    "npmnM71",
    "npmnM72",
    "npmnM73",
    "npmnM74",
    "npmnM75",
    "npmnXWB",
    "npmnM77",
    "npmnM78",
    "npmnM79",
    "npmnM80",
    "npmnM81",
    "npmnM82",
    "npmnM83",
    "npmnM84",
    "npmnM85",
    "npmnM86",
    "npmnM87",
    "npmnM88",
    "npmnM89",
    "npmnM90",
    "npmnM91",
    "npmnM92",
    "npmnM93",
    "npmnM94",
    "npmnM95",
    "npmnM96",
    "npmnM97",
    "npmnM98",
    "npmnM99",
    "npmn100",
    "npmn101",
    "npmn102",
    "npmn103",
    "npmn104",
    "npmn105",
    "npmn106",
    "npmn107",
    "npmn108",
    "npmn109",
    "npmn110",
    "npmn111",
    "npmn112",
    "npmn113",
    "npmn114",
    "npmn115",
    "npmn116",
    "npmn117",
    "npmn118",
    "npmn119",
    "npmn120",
    "npmn121",
    "npmn122",
    "npmn123",
    "npmn124",
    "npmn125",
    "npmn126",
    "npmn127",
    "npmn128",
    "npmn129",
    "npmn130",
    "npmn131",
    "npmn132",
    "npmn133",
    "npmn134",
    "npmn135",
    "npmn136",
    "npmn137",
    "npmn138",
    "npmn139",
    "npmn140",
    "npmn141",
    "npmn142",
    "npmn143",
    "npmn144",
    "npmn145",
    "npmn146",
    "npmn147",
    "npmn148",
    "npmn149",
    "npmn150",
    "npmn151",
    "npmn152",
    "npmn153",
    "npmn154",
    "npmn155",
    "npmn156",
    "npmn157",
    "npmn158",
    "npmn159",
    "npmn160",
    "npmn161",
    "npmn162",
    "npmn163",
    "npmn164",
    "npmn165",
    "npmn166",
    "npmn167",
    "npmn168",
    "npmn169",
    "npmn170",
    "npmn171",
    "npmn172",
    "npmn173",
    "npmn174",
    "npmn175",
    "npmn176",
    "npmn177",
    "npmn178",
    "npmn179",
    "npmn180",
    "npmn181",
    "npmn182",
    "npmn183",
    "npmn184",
    "npmn185",
    "npmn186",
    "npmn187",
    "npmn188",
    "npmn189",
    "npmn190",
    "npmn191",
};

// Display texts, parallel to the names above and read with fromUtf8, so the source must stay UTF-8
// for the "ó". A text starting "Módulo " marks a reserved ordinal. Because STR_nPerModuloToEnum
// returns the first match, two equal texts would make the later one unreachable.
const char *const TextosPerModulo[nQtdePerModulo] = {
    "Qev",
    "Bux",
    "Vuq",
    "Xoj",
    "Qax",
    "Kiv",
    "Wuk",
    "Wix",
    "QOH",
    "Qyb",
    "Módulo 10",
    "YRV",
    "KJU",
    "Yod",
    "Módulo 14",
    "Fub",
    "Módulo 16",
    "Módulo 17",
    "Módulo 18",
    "Módulo 19",
    "Módulo 20",
    "Módulo 21",
    "Módulo 22",
    "Módulo 23",
    "Módulo 24",
    "Módulo 25",
    "Módulo 26",
    "Módulo 27",
    "Módulo 28",
    "Módulo 29",
    "Módulo 30",
    "Módulo 31",
    "Módulo 32",
    "Módulo 33",
    "Módulo 34",
    "Módulo 35",
    "Módulo 36",
    "Módulo 37",
    "Módulo 38",
    "Módulo 39",
    "Módulo 40",
    "Módulo 41",
    "Módulo 42",
    "Módulo 43",
    "Módulo 44",
    "Módulo 45",
    "Módulo 46",
    "Módulo 47",
    "Módulo 48",
    "Módulo 49",
    "Vug",
    "Hix",
    "Jov",
    "Jup",
    "Zuv",
    "Módulo 55",
    "Módulo 56",
    "Módulo 57",
    "Módulo 58",
    "Módulo 59",
    "Módulo 60",
    "Módulo 61",
    "Módulo 62",
    "Módulo 63",
    "Módulo 64",
    "Módulo 65",
    "Módulo 66",
    "Módulo 67",
    "Módulo 68",
    "Módulo 69",
    "Módulo 70",
    "Módulo 71",
    "Módulo 72",
    "Módulo 73",
    "Módulo 74",
    "Módulo 75",
    "XWB",
    "Módulo 77",
    "Módulo 78",
    "Módulo 79",
    "Módulo 80",
    "Módulo 81",
    "Módulo 82",
    "Módulo 83",
    "Módulo 84",
    "Módulo 85",
    "Módulo 86",
    "Módulo 87",
    "Módulo 88",
    "Módulo 89",
    "Módulo 90",
    "Módulo 91",
    "Módulo 92",
    "Módulo 93",
    "Módulo 94",
    "Módulo 95",
    "Módulo 96",
    "Módulo 97",
    "Módulo 98",
    "Módulo 99",
    "Módulo 100",
    "Módulo 101",
    "Módulo 102",
    "Módulo 103",
    "Módulo 104",
    "Módulo 105",
    "Módulo 106",
    "Módulo 107",
    "Módulo 108",
    "Módulo 109",
    "Módulo 110",
    "Módulo 111",
    "Módulo 112",
    "Módulo 113",
    "Módulo 114",
    "Módulo 115",
    "Módulo 116",
    "Módulo 117",
    "Módulo 118",
    "Módulo 119",
    "Módulo 120",
    "Módulo 121",
    "Módulo 122",
    "Módulo 123",
    "Módulo 124",
    "Módulo 125",
    "Módulo 126",
    "Módulo 127",
    "Módulo 128",
    "Módulo 129",
    "Módulo 130",
    "Módulo 131",
    "Módulo 132",
    "Módulo 133",
    "Módulo 134",
    "Módulo 135",
    "Módulo 136",
    "Módulo 137",
    "Módulo 138",
    "Módulo 139",
    "Módulo 140",
    "Módulo 141",
    "Módulo 142",
    "Módulo 143",
    "Módulo 144",
    "Módulo 145",
    "Módulo 146",
    "Módulo 147",
    "Módulo 148",
    "Módulo 149",
    "Módulo 150",
    "Módulo 151",
    "Módulo 152",
    "Módulo 153",
    "Módulo 154",
    "Módulo 155",
    "Módulo 156",
    "Módulo 157",
    "Módulo 158",
    "Módulo 159",
    "Módulo 160",
    "Módulo 161",
    "Módulo 162",
    "Módulo 163",
    "Módulo 164",
    "Módulo 165",
    "Módulo 166",
    "Módulo 167",
    "Módulo 168",
    "Módulo 169",
    "Módulo 170",
    "Módulo 171",
    "Módulo 172",
    "Módulo 173",
    "Módulo 174",
    "Módulo 175",
    "Módulo 176",
    "Módulo 177",
    "Módulo 178",
    "Módulo 179",
    "Módulo 180",
    "Módulo 181",
    "Módulo 182",
    "Módulo 183",
    "Módulo 184",
    "Módulo 185",
    "Módulo 186",
    "Módulo 187",
    "Módulo 188",
    "Módulo 189",
    "Módulo 190",
    "Módulo 191",
};

// Process-wide state with no locking. The running module is npmnKiv until DefinirModuloAtual
// changes it.
TnPerModulo GModuloAtual = npmnKiv;
bool GEhCloud = false;
bool GEhHttpExe = false;
int GProduto = 0;

// Every table index and bit access goes through this check, so an int cast from an out-of-range
// value is ignored instead of being read past the tables.
bool OrdinalValido(int ordinal) { return ordinal >= FnPerModuloLow && ordinal <= FnPerModuloHigh; }

} // namespace

// Out-of-range values in the list are dropped silently by insert.
TnPerModulos::TnPerModulos(std::initializer_list<TnPerModulo> modulos) {
  for (TnPerModulo m : modulos)
    insert(m);
}

bool TnPerModulos::contains(TnPerModulo modulo) const {
  return OrdinalValido(modulo) && FBits.test(static_cast<std::size_t>(modulo));
}

// True when the two sets share at least one module; two empty sets don't intersect.
bool TnPerModulos::intersects(const TnPerModulos &outro) const { return (FBits & outro.FBits).any(); }

void TnPerModulos::insert(TnPerModulo modulo) {
  if (OrdinalValido(modulo))
    FBits.set(static_cast<std::size_t>(modulo));
}

void TnPerModulos::remove(TnPerModulo modulo) {
  if (OrdinalValido(modulo))
    FBits.reset(static_cast<std::size_t>(modulo));
}

// Walks the ordinals upward, so the list comes sorted by ordinal; nModuloDaEntrada takes front()
// as the set's lowest member.
std::vector<TnPerModulo> TnPerModulos::Lista() const {
  std::vector<TnPerModulo> lista;
  for (int i = FnPerModuloLow; i <= FnPerModuloHigh; ++i)
    if (FBits.test(static_cast<std::size_t>(i)))
      lista.push_back(static_cast<TnPerModulo>(i));
  return lista;
}

// The union is a bitwise or of the two bit sets; operator& below is the intersection.
TnPerModulos TnPerModulos::operator|(const TnPerModulos &outro) const {
  TnPerModulos r;
  r.FBits = FBits | outro.FBits;
  return r;
}

TnPerModulos TnPerModulos::operator&(const TnPerModulos &outro) const {
  TnPerModulos r;
  r.FBits = FBits & outro.FBits;
  return r;
}

QString STR_nPerModulo(int ordinal) {
  // Gives an empty text for an ordinal outside the range, such as -1.
  return OrdinalValido(ordinal) ? QString::fromUtf8(TextosPerModulo[ordinal]) : QString();
}

// The inverse of STR_nPerModulo by display text, case ignored: "kiv" gives the ordinal whose text
// is "Kiv", and an unknown text gives -1. Each call scans the whole table, so the cost grows with
// the module count.
int STR_nPerModuloToEnum(const QString &texto) {
  for (int i = FnPerModuloLow; i <= FnPerModuloHigh; ++i)
    if (texto.compare(QString::fromUtf8(TextosPerModulo[i]), Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

QString nNomePerModulo(int ordinal) {
  // The enumerator names are plain ASCII, so fromLatin1 reads them exactly.
  return OrdinalValido(ordinal) ? QString::fromLatin1(NomesPerModulo[ordinal]) : QString();
}

// Builds a ";"-joined list of "text=value" pairs with "Não Utiliza=-1" first, covering only the
// ordinals from npmnQev to npmnYod. Each value is the ordinal plus deslocamento, so with
// deslocamento 1 every module's value is one more than its ordinal, while "Não Utiliza" stays -1.
QString nListaValoresModulos(int deslocamento) {
  QStringList itens{QStringLiteral("Não Utiliza=-1")};
  for (int ordinal = npmnQev; ordinal <= npmnYod; ++ordinal)
    itens << STR_nPerModulo(ordinal) + QLatin1Char('=') + QString::number(ordinal + deslocamento);
  return itens.join(QLatin1Char(';'));
}

bool nPerModuloReservado(int ordinal) {
  // A module counts as reserved while its display text still starts with "Módulo ", as "Módulo 10"
  // does; giving a module a real text ends that.
  return OrdinalValido(ordinal) && QString::fromUtf8(TextosPerModulo[ordinal]).startsWith(QStringLiteral("Módulo "));
}

// Plain reads and writes of the globals above with no synchronisation, so set them before other
// threads read them.
TnPerModulo PegarModuloAtual() { return GModuloAtual; }
void DefinirModuloAtual(TnPerModulo modulo) { GModuloAtual = modulo; }
bool EhCloud() { return GEhCloud; }
void DefinirEhCloud(bool valor) { GEhCloud = valor; }
bool EhHttpExe() { return GEhHttpExe; }
void DefinirEhHttpExe(bool valor) { GEhHttpExe = valor; }
int PegarProduto() { return GProduto; }
void DefinirProduto(int produto) { GProduto = produto; }

TnConfig &nConfig() {
  // A function-local static, built on the first call and shared by every caller. Its construction
  // is thread-safe, but later use of it is not guarded here.
  static TnConfig config;
  return config;
}
