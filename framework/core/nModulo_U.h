#pragma once
// The product family's modules, the module that runs, the edition and the
// framework's configuration object.
#include <bitset>
#include <cstddef>
#include <initializer_list>
#include <vector>

class QString;

// Modules of the product family. This program is npmnKiv. The ordinal is what
// the object tables store; tables of module appointments store ordinal + 1.
enum TnPerModulo : int {
  npmnQev = 0,
  npmnBux = 1,
  npmnVuq = 2,
  npmnXoj = 3,
  npmnQax = 4,
  npmnKiv = 5,
  npmnWuk = 6,
  npmnWix = 7,
  npmnQOH = 8,
  npmnQyb = 9,
  npmnModulo10 = 10,
  npmnYRV = 11,
  npmnKJU = 12,
  npmnYod = 13,
  npmnModulo14 = 14,
  npmnFub = 15,
  npmnModulo16 = 16,
  npmnModulo17 = 17,
  npmnModulo18 = 18,
  npmnModulo19 = 19,
  npmnModulo20 = 20,
  npmnModulo21 = 21,
  npmnModulo22 = 22,
  npmnModulo23 = 23,
  npmnModulo24 = 24,
  npmnModulo25 = 25,
  npmnModulo26 = 26,
  npmnModulo27 = 27,
  npmnModulo28 = 28,
  npmnModulo29 = 29,
  npmnModulo30 = 30,
  npmnModulo31 = 31,
  npmnModulo32 = 32,
  npmnModulo33 = 33,
  npmnModulo34 = 34,
  npmnModulo35 = 35,
  npmnModulo36 = 36,
  npmnModulo37 = 37,
  npmnModulo38 = 38,
  npmnModulo39 = 39,
  npmnModulo40 = 40,
  npmnModulo41 = 41,
  npmnModulo42 = 42,
  npmnModulo43 = 43,
  npmnModulo44 = 44,
  npmnModulo45 = 45,
  npmnModulo46 = 46,
  npmnModulo47 = 47,
  npmnModulo48 = 48,
  npmnModulo49 = 49,
  npmnVug = 50,
  npmnHix = 51,
  npmnJov = 52,
  npmnJup = 53,
  npmnZuv = 54,
  npmnModulo55 = 55,
  npmnModulo56 = 56,
  npmnModulo57 = 57,
  npmnModulo58 = 58,
  npmnModulo59 = 59,
  npmnModulo60 = 60,
  npmnModulo61 = 61,
  npmnModulo62 = 62,
  npmnModulo63 = 63,
  npmnModulo64 = 64,
  npmnModulo65 = 65,
  npmnModulo66 = 66,
  npmnModulo67 = 67,
  npmnModulo68 = 68,
  npmnModulo69 = 69,
  npmnModulo70 = 70,
  npmnModulo71 = 71,
  npmnModulo72 = 72,
  npmnModulo73 = 73,
  npmnModulo74 = 74,
  npmnModulo75 = 75,
  npmnXWB = 76,
  npmnModulo77 = 77,
  npmnModulo78 = 78,
  npmnModulo79 = 79,
  npmnModulo80 = 80,
  npmnModulo81 = 81,
  npmnModulo82 = 82,
  npmnModulo83 = 83,
  npmnModulo84 = 84,
  npmnModulo85 = 85,
  npmnModulo86 = 86,
  npmnModulo87 = 87,
  npmnModulo88 = 88,
  npmnModulo89 = 89,
  npmnModulo90 = 90,
  npmnModulo91 = 91,
  npmnModulo92 = 92,
  npmnModulo93 = 93,
  npmnModulo94 = 94,
  npmnModulo95 = 95,
  npmnModulo96 = 96,
  npmnModulo97 = 97,
  npmnModulo98 = 98,
  npmnModulo99 = 99,
  npmnModulo100 = 100,
  npmnModulo101 = 101,
  npmnModulo102 = 102,
  npmnModulo103 = 103,
  npmnModulo104 = 104,
  npmnModulo105 = 105,
  npmnModulo106 = 106,
  npmnModulo107 = 107,
  npmnModulo108 = 108,
  npmnModulo109 = 109,
  npmnModulo110 = 110,
  npmnModulo111 = 111,
  npmnModulo112 = 112,
  npmnModulo113 = 113,
  npmnModulo114 = 114,
  npmnModulo115 = 115,
  npmnModulo116 = 116,
  npmnModulo117 = 117,
  npmnModulo118 = 118,
  npmnModulo119 = 119,
  npmnModulo120 = 120,
  npmnModulo121 = 121,
  npmnModulo122 = 122,
  npmnModulo123 = 123,
  npmnModulo124 = 124,
  npmnModulo125 = 125,
  npmnModulo126 = 126,
  npmnModulo127 = 127,
  npmnModulo128 = 128,
  npmnModulo129 = 129,
  npmnModulo130 = 130,
  npmnModulo131 = 131,
  npmnModulo132 = 132,
  npmnModulo133 = 133,
  npmnModulo134 = 134,
  npmnModulo135 = 135,
  npmnModulo136 = 136,
  npmnModulo137 = 137,
  npmnModulo138 = 138,
  npmnModulo139 = 139,
  npmnModulo140 = 140,
  npmnModulo141 = 141,
  npmnModulo142 = 142,
  npmnModulo143 = 143,
  npmnModulo144 = 144,
  npmnModulo145 = 145,
  npmnModulo146 = 146,
  npmnModulo147 = 147,
  npmnModulo148 = 148,
  npmnModulo149 = 149,
  npmnModulo150 = 150,
  npmnModulo151 = 151,
  npmnModulo152 = 152,
  npmnModulo153 = 153,
  npmnModulo154 = 154,
  npmnModulo155 = 155,
  npmnModulo156 = 156,
  npmnModulo157 = 157,
  npmnModulo158 = 158,
  npmnModulo159 = 159,
  npmnModulo160 = 160,
  npmnModulo161 = 161,
  npmnModulo162 = 162,
  npmnModulo163 = 163,
  npmnModulo164 = 164,
  npmnModulo165 = 165,
  npmnModulo166 = 166,
  npmnModulo167 = 167,
  npmnModulo168 = 168,
  npmnModulo169 = 169,
  npmnModulo170 = 170,
  npmnModulo171 = 171,
  npmnModulo172 = 172,
  npmnModulo173 = 173,
  npmnModulo174 = 174,
  npmnModulo175 = 175,
  npmnModulo176 = 176,
  npmnModulo177 = 177,
  npmnModulo178 = 178,
  npmnModulo179 = 179,
  npmnModulo180 = 180,
  npmnModulo181 = 181,
  npmnModulo182 = 182,
  npmnModulo183 = 183,
  npmnModulo184 = 184,
  npmnModulo185 = 185,
  npmnModulo186 = 186,
  npmnModulo187 = 187,
  npmnModulo188 = 188,
  npmnModulo189 = 189,
  npmnModulo190 = 190,
  npmnModulo191 = 191,
};

constexpr TnPerModulo FnPerModuloLow = npmnQev;
constexpr TnPerModulo FnPerModuloHigh = npmnModulo191;
constexpr int nQtdePerModulo = FnPerModuloHigh + 1;

// A set of modules (the set GerarPrincAction serves).
class TnPerModulos {
public:
  TnPerModulos() = default;
  TnPerModulos(std::initializer_list<TnPerModulo> modulos);

  bool contains(TnPerModulo modulo) const;
  // Whether at least one module belongs to both sets.
  bool intersects(const TnPerModulos &outro) const;
  void insert(TnPerModulo modulo);
  void remove(TnPerModulo modulo);
  bool isEmpty() const { return FBits.none(); }
  int count() const { return static_cast<int>(FBits.count()); }
  // The members in ordinal order.
  std::vector<TnPerModulo> Lista() const;

  TnPerModulos operator|(const TnPerModulos &outro) const;
  TnPerModulos operator&(const TnPerModulos &outro) const;
  bool operator==(const TnPerModulos &outro) const { return FBits == outro.FBits; }

private:
  std::bitset<nQtdePerModulo> FBits;
};

// Display text of a module by ordinal ("Kiv", "Módulo 10"); empty outside the
// enumeration. For a code stored as ordinal + 1, pass code - 1.
QString STR_nPerModulo(int ordinal);
// The module whose display text is `texto` (case-insensitive); -1 when none.
int STR_nPerModuloToEnum(const QString &texto);
// Enumerator name of a module ("npmnKiv"); empty outside the enumeration.
QString nNomePerModulo(int ordinal);
// The value list of a module combo ("Caption=value" items joined by ";"):
// "Não Utiliza=-1", then the titles of the family's 14 modules (npmnQev to
// npmnYod) each under its ordinal + `deslocamento`. Tables store a module
// either as its ordinal (deslocamento 0) or as its ordinal + 1 (deslocamento
// 1); a combo takes the encoding of its column.
QString nListaValoresModulos(int deslocamento);

// The module that runs (default npmnKiv), the edition and the product variant.
// The program sets them at start-up.
TnPerModulo PegarModuloAtual();
void DefinirModuloAtual(TnPerModulo modulo);
bool EhCloud();
void DefinirEhCloud(bool valor);
bool EhHttpExe();
void DefinirEhHttpExe(bool valor);
// Product variant: 0, 1 or 2 (default 0).
int PegarProduto();
void DefinirProduto(int produto);

// The framework's configuration object.
class TnConfig {
public:
  // When set, the main menu does not open the agenda library.
  bool NaoCarregarAgenda() const { return FNaoCarregarAgenda; }
  void SetNaoCarregarAgenda(bool valor) { FNaoCarregarAgenda = valor; }
  // Whether the time of use is counted: a class that stores the counted
  // time makes sure the connection has a time manager while it is set.
  bool ContarTempoUso() const { return FContarTempoUso; }
  void SetContarTempoUso(bool valor) { FContarTempoUso = valor; }

private:
  bool FNaoCarregarAgenda = false;
  bool FContarTempoUso = true;
};
TnConfig &nConfig();
