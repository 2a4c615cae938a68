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
  npmnM10 = 10,
  npmnYRV = 11,
  npmnKJU = 12,
  npmnYod = 13,
  npmnM14 = 14,
  npmnFub = 15,
  npmnM16 = 16,
  npmnM17 = 17,
  npmnM18 = 18,
  npmnM19 = 19,
  npmnM20 = 20,
  npmnM21 = 21,
  npmnM22 = 22,
  npmnM23 = 23,
  npmnM24 = 24,
  npmnM25 = 25,
  npmnM26 = 26,
  npmnM27 = 27,
  npmnM28 = 28,
  npmnM29 = 29,
  npmnM30 = 30,
  npmnM31 = 31,
  npmnM32 = 32,
  npmnM33 = 33,
  npmnM34 = 34,
  npmnM35 = 35,
  npmnM36 = 36,
  npmnM37 = 37,
  npmnM38 = 38,
  npmnM39 = 39,
  npmnM40 = 40,
  npmnM41 = 41,
  npmnM42 = 42,
  npmnM43 = 43,
  npmnM44 = 44,
  npmnM45 = 45,
  npmnM46 = 46,
  npmnM47 = 47,
  npmnM48 = 48,
  npmnM49 = 49,
  npmnVug = 50,
  npmnHix = 51,
  npmnJov = 52,
  npmnJup = 53,
  npmnZuv = 54,
  npmnM55 = 55,
  npmnM56 = 56,
  npmnM57 = 57,
  npmnM58 = 58,
  npmnM59 = 59,
  npmnM60 = 60,
  npmnM61 = 61,
  npmnM62 = 62,
  npmnM63 = 63,
  npmnM64 = 64,
  npmnM65 = 65,
  npmnM66 = 66,
  npmnM67 = 67,
  npmnM68 = 68,
  npmnM69 = 69,
  npmnM70 = 70,
  npmnM71 = 71,
  npmnM72 = 72,
  npmnM73 = 73,
  npmnM74 = 74,
  npmnM75 = 75,
  npmnXWB = 76,
  npmnM77 = 77,
  npmnM78 = 78,
  npmnM79 = 79,
  npmnM80 = 80,
  npmnM81 = 81,
  npmnM82 = 82,
  npmnM83 = 83,
  npmnM84 = 84,
  npmnM85 = 85,
  npmnM86 = 86,
  npmnM87 = 87,
  npmnM88 = 88,
  npmnM89 = 89,
  npmnM90 = 90,
  npmnM91 = 91,
  npmnM92 = 92,
  npmnM93 = 93,
  npmnM94 = 94,
  npmnM95 = 95,
  npmnM96 = 96,
  npmnM97 = 97,
  npmnM98 = 98,
  npmnM99 = 99,
  npmn100 = 100,
  npmn101 = 101,
  npmn102 = 102,
  npmn103 = 103,
  npmn104 = 104,
  npmn105 = 105,
  npmn106 = 106,
  npmn107 = 107,
  npmn108 = 108,
  npmn109 = 109,
  npmn110 = 110,
  npmn111 = 111,
  npmn112 = 112,
  npmn113 = 113,
  npmn114 = 114,
  npmn115 = 115,
  npmn116 = 116,
  npmn117 = 117,
  npmn118 = 118,
  npmn119 = 119,
  npmn120 = 120,
  npmn121 = 121,
  npmn122 = 122,
  npmn123 = 123,
  npmn124 = 124,
  npmn125 = 125,
  npmn126 = 126,
  npmn127 = 127,
  npmn128 = 128,
  npmn129 = 129,
  npmn130 = 130,
  npmn131 = 131,
  npmn132 = 132,
  npmn133 = 133,
  npmn134 = 134,
  npmn135 = 135,
  npmn136 = 136,
  npmn137 = 137,
  npmn138 = 138,
  npmn139 = 139,
  npmn140 = 140,
  npmn141 = 141,
  npmn142 = 142,
  npmn143 = 143,
  npmn144 = 144,
  npmn145 = 145,
  npmn146 = 146,
  npmn147 = 147,
  npmn148 = 148,
  npmn149 = 149,
  npmn150 = 150,
  npmn151 = 151,
  npmn152 = 152,
  npmn153 = 153,
  npmn154 = 154,
  npmn155 = 155,
  npmn156 = 156,
  npmn157 = 157,
  npmn158 = 158,
  npmn159 = 159,
  npmn160 = 160,
  npmn161 = 161,
  npmn162 = 162,
  npmn163 = 163,
  npmn164 = 164,
  npmn165 = 165,
  npmn166 = 166,
  npmn167 = 167,
  npmn168 = 168,
  npmn169 = 169,
  npmn170 = 170,
  npmn171 = 171,
  npmn172 = 172,
  npmn173 = 173,
  npmn174 = 174,
  npmn175 = 175,
  npmn176 = 176,
  npmn177 = 177,
  npmn178 = 178,
  npmn179 = 179,
  npmn180 = 180,
  npmn181 = 181,
  npmn182 = 182,
  npmn183 = 183,
  npmn184 = 184,
  npmn185 = 185,
  npmn186 = 186,
  npmn187 = 187,
  npmn188 = 188,
  npmn189 = 189,
  npmn190 = 190,
  npmn191 = 191,
};

constexpr TnPerModulo FnPerModuloLow = npmnQev;
constexpr TnPerModulo FnPerModuloHigh = npmn191;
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
// Enumerator name of a module ("npmnKiv", "npmnM10", "npmn100"); empty
// outside the enumeration. Every name has seven characters, so the name and
// a "_" make a prefix of eight.
QString nNomePerModulo(int ordinal);
// The value list of a module combo ("Caption=value" items joined by ";"):
// "Não Utiliza=-1", then the titles of the family's 14 modules (npmnQev to
// npmnYod) each under its ordinal + `deslocamento`. Tables store a module
// either as its ordinal (deslocamento 0) or as its ordinal + 1 (deslocamento
// 1); a combo takes the encoding of its column.
QString nListaValoresModulos(int deslocamento);
// Whether the member is a numbered placeholder (no module of the family uses
// it yet): its display text is "Módulo " + its number.
bool nPerModuloReservado(int ordinal);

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
  // When set, the agenda's reminder list stays on top of the other windows.
  bool LembreteSempreVisivel() const { return FLembreteSempreVisivel; }
  void SetLembreteSempreVisivel(bool valor) { FLembreteSempreVisivel = valor; }
  // Whether the time of use is counted: a class that stores the counted
  // time makes sure the connection has a time manager while it is set.
  bool ContarTempoUso() const { return FContarTempoUso; }
  void SetContarTempoUso(bool valor) { FContarTempoUso = valor; }

private:
  bool FNaoCarregarAgenda = false;
  bool FLembreteSempreVisivel = false;
  bool FContarTempoUso = true;
};
TnConfig &nConfig();
