#include "nModulo_U.h"

#include <QString>
#include <QStringList>

namespace {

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
    "npmnModulo10",
    "npmnYRV",
    "npmnKJU",
    "npmnYod",
    "npmnModulo14",
    "npmnFub",
    "npmnModulo16",
    "npmnModulo17",
    "npmnModulo18",
    "npmnModulo19",
    "npmnModulo20",
    "npmnModulo21",
    "npmnModulo22",
    "npmnModulo23",
    "npmnModulo24",
    "npmnModulo25",
    "npmnModulo26",
    "npmnModulo27",
    "npmnModulo28",
    "npmnModulo29",
    "npmnModulo30",
    "npmnModulo31",
    "npmnModulo32",
    "npmnModulo33",
    "npmnModulo34",
    "npmnModulo35",
    "npmnModulo36",
    "npmnModulo37",
    "npmnModulo38",
    "npmnModulo39",
    "npmnModulo40",
    "npmnModulo41",
    "npmnModulo42",
    "npmnModulo43",
    "npmnModulo44",
    "npmnModulo45",
    "npmnModulo46",
    "npmnModulo47",
    "npmnModulo48",
    "npmnModulo49",
    "npmnVug",
    "npmnHix",
    "npmnJov",
    "npmnJup",
    "npmnZuv",
    "npmnModulo55",
    "npmnModulo56",
    "npmnModulo57",
    "npmnModulo58",
    "npmnModulo59",
    "npmnModulo60",
    "npmnModulo61",
    "npmnModulo62",
    "npmnModulo63",
    "npmnModulo64",
    "npmnModulo65",
    "npmnModulo66",
    "npmnModulo67",
    "npmnModulo68",
    "npmnModulo69",
    "npmnModulo70",
    "npmnModulo71",
    "npmnModulo72",
    "npmnModulo73",
    "npmnModulo74",
    "npmnModulo75",
    "npmnXWB",
    "npmnModulo77",
    "npmnModulo78",
    "npmnModulo79",
    "npmnModulo80",
    "npmnModulo81",
    "npmnModulo82",
    "npmnModulo83",
    "npmnModulo84",
    "npmnModulo85",
    "npmnModulo86",
    "npmnModulo87",
    "npmnModulo88",
    "npmnModulo89",
    "npmnModulo90",
    "npmnModulo91",
    "npmnModulo92",
    "npmnModulo93",
    "npmnModulo94",
    "npmnModulo95",
    "npmnModulo96",
    "npmnModulo97",
    "npmnModulo98",
    "npmnModulo99",
    "npmnModulo100",
    "npmnModulo101",
    "npmnModulo102",
    "npmnModulo103",
    "npmnModulo104",
    "npmnModulo105",
    "npmnModulo106",
    "npmnModulo107",
    "npmnModulo108",
    "npmnModulo109",
    "npmnModulo110",
    "npmnModulo111",
    "npmnModulo112",
    "npmnModulo113",
    "npmnModulo114",
    "npmnModulo115",
    "npmnModulo116",
    "npmnModulo117",
    "npmnModulo118",
    "npmnModulo119",
    "npmnModulo120",
    "npmnModulo121",
    "npmnModulo122",
    "npmnModulo123",
    "npmnModulo124",
    "npmnModulo125",
    "npmnModulo126",
    "npmnModulo127",
    "npmnModulo128",
    "npmnModulo129",
    "npmnModulo130",
    "npmnModulo131",
    "npmnModulo132",
    "npmnModulo133",
    "npmnModulo134",
    "npmnModulo135",
    "npmnModulo136",
    "npmnModulo137",
    "npmnModulo138",
    "npmnModulo139",
    "npmnModulo140",
    "npmnModulo141",
    "npmnModulo142",
    "npmnModulo143",
    "npmnModulo144",
    "npmnModulo145",
    "npmnModulo146",
    "npmnModulo147",
    "npmnModulo148",
    "npmnModulo149",
    "npmnModulo150",
    "npmnModulo151",
    "npmnModulo152",
    "npmnModulo153",
    "npmnModulo154",
    "npmnModulo155",
    "npmnModulo156",
    "npmnModulo157",
    "npmnModulo158",
    "npmnModulo159",
    "npmnModulo160",
    "npmnModulo161",
    "npmnModulo162",
    "npmnModulo163",
    "npmnModulo164",
    "npmnModulo165",
    "npmnModulo166",
    "npmnModulo167",
    "npmnModulo168",
    "npmnModulo169",
    "npmnModulo170",
    "npmnModulo171",
    "npmnModulo172",
    "npmnModulo173",
    "npmnModulo174",
    "npmnModulo175",
    "npmnModulo176",
    "npmnModulo177",
    "npmnModulo178",
    "npmnModulo179",
    "npmnModulo180",
    "npmnModulo181",
    "npmnModulo182",
    "npmnModulo183",
    "npmnModulo184",
    "npmnModulo185",
    "npmnModulo186",
    "npmnModulo187",
    "npmnModulo188",
    "npmnModulo189",
    "npmnModulo190",
    "npmnModulo191",
};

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

TnPerModulo GModuloAtual = npmnKiv;
bool GEhCloud = false;
bool GEhHttpExe = false;
int GProduto = 0;

bool OrdinalValido(int ordinal) { return ordinal >= FnPerModuloLow && ordinal <= FnPerModuloHigh; }

} // namespace

TnPerModulos::TnPerModulos(std::initializer_list<TnPerModulo> modulos) {
  for (TnPerModulo m : modulos)
    insert(m);
}

bool TnPerModulos::contains(TnPerModulo modulo) const {
  return OrdinalValido(modulo) && FBits.test(static_cast<std::size_t>(modulo));
}

bool TnPerModulos::intersects(const TnPerModulos &outro) const { return (FBits & outro.FBits).any(); }

void TnPerModulos::insert(TnPerModulo modulo) {
  if (OrdinalValido(modulo))
    FBits.set(static_cast<std::size_t>(modulo));
}

void TnPerModulos::remove(TnPerModulo modulo) {
  if (OrdinalValido(modulo))
    FBits.reset(static_cast<std::size_t>(modulo));
}

std::vector<TnPerModulo> TnPerModulos::Lista() const {
  std::vector<TnPerModulo> lista;
  for (int i = FnPerModuloLow; i <= FnPerModuloHigh; ++i)
    if (FBits.test(static_cast<std::size_t>(i)))
      lista.push_back(static_cast<TnPerModulo>(i));
  return lista;
}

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
  return OrdinalValido(ordinal) ? QString::fromUtf8(TextosPerModulo[ordinal]) : QString();
}

int STR_nPerModuloToEnum(const QString &texto) {
  for (int i = FnPerModuloLow; i <= FnPerModuloHigh; ++i)
    if (texto.compare(QString::fromUtf8(TextosPerModulo[i]), Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

QString nNomePerModulo(int ordinal) {
  return OrdinalValido(ordinal) ? QString::fromLatin1(NomesPerModulo[ordinal]) : QString();
}

QString nListaValoresModulos(int deslocamento) {
  QStringList itens{QStringLiteral("Não Utiliza=-1")};
  for (int ordinal = npmnQev; ordinal <= npmnYod; ++ordinal)
    itens << STR_nPerModulo(ordinal) + QLatin1Char('=') + QString::number(ordinal + deslocamento);
  return itens.join(QLatin1Char(';'));
}

TnPerModulo PegarModuloAtual() { return GModuloAtual; }
void DefinirModuloAtual(TnPerModulo modulo) { GModuloAtual = modulo; }
bool EhCloud() { return GEhCloud; }
void DefinirEhCloud(bool valor) { GEhCloud = valor; }
bool EhHttpExe() { return GEhHttpExe; }
void DefinirEhHttpExe(bool valor) { GEhHttpExe = valor; }
int PegarProduto() { return GProduto; }
void DefinirProduto(int produto) { GProduto = produto; }

TnConfig &nConfig() {
  static TnConfig config;
  return config;
}
