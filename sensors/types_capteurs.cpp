#include "sensors/types_capteurs.h"

#include <iterator>

namespace {

constexpr unsigned Q1 = GRANDEUR_1, Q2 = GRANDEUR_2, Q12 = GRANDEUR_1 | GRANDEUR_2;

constexpr ZerosType SANS_ZERO{{-1, -1}, {0, 0}};

// Quantities of the daily result file (D3 slots: units 50 mm, 52 degrees,
// 53 mrad; title prefixes 56.. 69).
constexpr int U_MM = 50, U_DEG = 52, U_MRAD = 53;
constexpr QuantiteFichier D_MM{false, Decimales::A, U_MM, 56, 57, "", nullptr, nullptr};
constexpr QuantiteFichier T_DEG{true, Decimales::B, U_DEG, 58, 59, "", nullptr, nullptr};
constexpr QuantiteFichier X_WPS1D{false, Decimales::A, U_MM, 60, 61, "", nullptr, nullptr};
constexpr QuantiteFichier TA_DT{false, Decimales::A_Plus_1, U_DEG, 58, 59, "_A", nullptr, nullptr};
constexpr QuantiteFichier TB_DT{true, Decimales::T_Plus_1, U_DEG, 58, 59, "_B", nullptr, nullptr};
constexpr QuantiteFichier X_WPS2D{false, Decimales::WPS_A, U_MM, 60, 61, "", nullptr, nullptr};
constexpr QuantiteFichier Y_WPS2D{true, Decimales::WPS_B, U_MM, 62, 63, "", nullptr, nullptr};
constexpr QuantiteFichier DA_ZORT{false, Decimales::A, U_MM, 56, 57, "_A", nullptr, nullptr};
constexpr QuantiteFichier DB_ZORT{true, Decimales::T, U_MM, 56, 57, "_B", nullptr, nullptr};
constexpr QuantiteFichier IX_KYL{false, Decimales::A, U_MRAD, 66, 67, "", nullptr, nullptr};
constexpr QuantiteFichier IY_KYL{true, Decimales::B, U_MRAD, 68, 69, "", nullptr, nullptr};
// The single quantity of a one-axis Y tilt sensor takes the third decimals.
constexpr QuantiteFichier IY_KYL_T{true, Decimales::T, U_MRAD, 68, 69, "", nullptr, nullptr};
// The free sensors' columns: their own title prefixes and the unit "Unit".
constexpr QuantiteFichier CAPT_A{false, Decimales::A, UNITE_LIBRE, 0, 0, "", " CaptA_ ",
                                 "E_CaptA_"};
constexpr QuantiteFichier CAPT_B{true, Decimales::T, UNITE_LIBRE, 0, 0, "", " CaptB_ ",
                                 "E_CaptB_"};
constexpr QuantiteFichier RIEN{false, Decimales::A, 0, 0, 0, "", nullptr, nullptr};

constexpr FichierType SANS_COLONNE{0, {RIEN, RIEN}};
constexpr GrandeursType SANS_BASE{nullptr, nullptr};

// Group view.
constexpr unsigned COURBES = VUE_COMPTE | VUE_AJOUT | VUE_DEFILE | VUE_TETE_NOMS;
constexpr unsigned MOYENNES = COURBES | VUE_MOYENNE;
constexpr PanneauStatistiques VALEURS = PanneauStatistiques::Valeurs;
constexpr PanneauStatistiques GRISE = PanneauStatistiques::Grise;
constexpr PanneauStatistiques AUCUN = PanneauStatistiques::Aucun;
constexpr VueGroupeType HORS_VUE{Famille::Aucune, -1, 0, AUCUN, 0};

// Synoptic's input/output table.
constexpr unsigned Z = 1u << COL_Z, Y = 1u << COL_Y, X = 1u << COL_X, T = 1u << COL_T,
                   P = 1u << COL_P;
constexpr EntreeIO HORS{-1, BandeIO::Aucune};
constexpr TableIOType SANS_LIGNE{false, {HORS, HORS}, COLONNES_IO, 0, false};

// Rack view.
constexpr CelluleRack BANDE_PEINTE{EchelleRack::Bande_0_10_Peinte, EchelleRack::Bande_0_10};
constexpr CelluleRack BANDE{EchelleRack::Bande_0_10, EchelleRack::Bande_0_10};
constexpr CelluleRack BANDE_RAFRAICHIE{EchelleRack::Simple, EchelleRack::Bande_0_10};
constexpr CelluleRack BANDE_05_95{EchelleRack::Bande_05_95, EchelleRack::Prudence};
constexpr CelluleRack PM10{EchelleRack::Bande_PM10, EchelleRack::Bande_PM10};
constexpr CelluleRack SANS_BANDE{EchelleRack::Simple, EchelleRack::Prudence};
constexpr CelluleRack PRUDENCE{EchelleRack::Prudence, EchelleRack::Prudence};

// Each row: code, name, quantities, zero rows and lines, conversion, tide;
// then the daily result file, the database, the group view, the input/output
// table and the rack view.  In increasing code order.
// clang-format off
constexpr TypeCapteur TYPES[] = {
    {TYPE_HLS1, "HLS1", Q12, {{1, 4}, {1, 4}}, Conversion::Niveau_HLS, true,
     {2, {D_MM, T_DEG}}, {"D_", "T_"},
     {Famille::HLS, TYPE_HLS1, MOYENNES | VUE_DISPERSION, VALEURS, TYPE_HLS1},
     {true, {{COL_Z, BandeIO::U}, {COL_T, BandeIO::U}}, Z | T, Z | T, false},
     {BANDE_PEINTE, BANDE}},
    {TYPE_HLS2, "HLS2", Q12, {{1, 4}, {1, 4}}, Conversion::Polynomes_A_B, false,
     {2, {D_MM, T_DEG}}, {"D_", "T_"},
     {Famille::HLS, TYPE_HLS2, MOYENNES | VUE_DISPERSION, VALEURS, TYPE_HLS2},
     {true, {{COL_Z, BandeIO::U}, {COL_T, BandeIO::U}}, Z | T, Z | T, false},
     {BANDE_PEINTE, BANDE}},
    // Its value table has no names header.
    {TYPE_HLS3, "HLS3", Q1, {{1, -1}, {1, 0}}, Conversion::Polynome_A_B_Nul, false,
     {1, {D_MM, RIEN}}, {"D_", nullptr},
     {Famille::HLS, TYPE_HLS3, MOYENNES & ~VUE_TETE_NOMS, VALEURS, TYPE_HLS3},
     {true, {{COL_Z, BandeIO::U}, {COL_T, BandeIO::U}}, Z, Z | T, false},
     {BANDE_PEINTE, SANS_BANDE}},
    {TYPE_ZORT, "ZORT", Q12, {{2, 4}, {2, 4}}, Conversion::Absents_A_B, false,
     {2, {D_MM, T_DEG}}, {"D_", "T_"},
     {Famille::ZORT, TYPE_ZORT, MOYENNES, VALEURS, TYPE_ZORT},
     {true, {{COL_Z, BandeIO::U}, {COL_T, BandeIO::U}}, Z | T, Z | T, true},
     {BANDE_PEINTE, BANDE_RAFRAICHIE}},
    {TYPE_CAPT_A, "CAPT_A", Q1, SANS_ZERO, Conversion::Polynome_A, false,
     {1, {CAPT_A, RIEN}}, {"IX_", nullptr},
     HORS_VUE,
     {true, {{COL_P, BandeIO::Pression}, HORS}, P, P, false},
     {PRUDENCE, SANS_BANDE}},
    {TYPE_CAPT_B, "CAPT_B", Q2, SANS_ZERO, Conversion::Polynome_T_B, false,
     {1, {CAPT_B, RIEN}}, {nullptr, "IY_"},
     HORS_VUE,
     SANS_LIGNE,
     {SANS_BANDE, PRUDENCE}},
    {TYPE_DT, "DT", Q12, {{5, 6}, {5, 6}}, Conversion::Absents_A_T, false,
     {2, {TA_DT, TB_DT}}, {"D_", "T_"},
     {Famille::DT, TYPE_DT, MOYENNES, AUCUN, 0},
     {true, {{COL_Z, BandeIO::U}, {COL_T, BandeIO::U}}, T | P, Z | T, false},
     {SANS_BANDE, SANS_BANDE}},
    // Raw channels: no family; the gap mark and the scroll still visit group 15.
    {TYPE_BRUT_A, "BRUT_A", Q1, SANS_ZERO, Conversion::Brut_A, false,
     SANS_COLONNE, SANS_BASE,
     {Famille::Aucune, -1, VUE_DEFILE, AUCUN, 0},
     SANS_LIGNE,
     {SANS_BANDE, SANS_BANDE}},
    {TYPE_BRUT_B, "BRUT_B", Q2, SANS_ZERO, Conversion::Brut_B, false,
     SANS_COLONNE, SANS_BASE, HORS_VUE, SANS_LIGNE, {SANS_BANDE, SANS_BANDE}},
    {TYPE_BRUT_AB, "BRUT_AB", Q12, SANS_ZERO, Conversion::Brut_AB, false,
     SANS_COLONNE, SANS_BASE, HORS_VUE, SANS_LIGNE, {SANS_BANDE, SANS_BANDE}},
    {TYPE_WPS1D, "WPS1D", Q12, {{2, 4}, {2, 4}}, Conversion::Polynomes_A_B, false,
     {2, {X_WPS1D, T_DEG}}, {"D_", "T_"},
     {Famille::WPS1D, TYPE_WPS1D, MOYENNES | VUE_DISPERSION, VALEURS, TYPE_WPS1D},
     {true, {{COL_X, BandeIO::U}, {COL_T, BandeIO::U_Stricte}}, X | T, X | T, false},
     {BANDE_PEINTE, BANDE}},
    // The statistics read the X zero from row 2 and the Y zero from row 1, and
    // every other reader and writer keeps that order, so X and Y never change
    // places; the zero-reference view shows Y on its line 3.
    {TYPE_WPS2D, "WPS2D", Q12, {{2, 1}, {2, 3}}, Conversion::WPS, false,
     {2, {X_WPS2D, Y_WPS2D}}, {"X_", "Y_"},
     {Famille::WPS2D, TYPE_WPS2D, COURBES, GRISE, 0},
     {true, {{COL_X, BandeIO::U}, {COL_Y, BandeIO::U}}, Y | X, Z | Y, false},
     {BANDE_PEINTE, BANDE}},
    {TYPE_WPS2D_B, "WPS2D_B", Q12, {{2, 1}, {2, 3}}, Conversion::WPS, false,
     {2, {X_WPS2D, Y_WPS2D}}, {"X_", "Y_"},
     {Famille::WPS2D, TYPE_WPS2D_B, COURBES, GRISE, 0},
     {true, {{COL_X, BandeIO::U}, {COL_Y, BandeIO::U}}, Y | X, 0, false},
     {BANDE_PEINTE, BANDE}},
    // Values of its own (the three axes spread over channels 1..4).
    {TYPE_XYZ, "XYZ", 0, SANS_ZERO, Conversion::Trois_Axes, false,
     SANS_COLONNE, SANS_BASE,
     {Famille::Aucune, -1, COURBES, AUCUN, 0},
     SANS_LIGNE,
     {BANDE_05_95, BANDE_05_95}},
    {TYPE_KYL, "KYL", Q12, {{8, 9}, {8, 9}}, Conversion::Absents_A_T_Brut, false,
     {2, {IX_KYL, IY_KYL}}, {"IX_", "IY_"},
     {Famille::KYL, TYPE_KYL, COURBES, GRISE, 0},
     {true, {{COL_X, BandeIO::K}, {COL_Y, BandeIO::K}}, Y | X, Y | X, false},
     {PM10, PM10}},
    // The one-axis tilt sensors share the curve group of the two-axis one.
    {TYPE_KYL_X, "KYL_X", Q1, {{8, -1}, {8, 0}}, Conversion::Polynome_A, false,
     {1, {IX_KYL, RIEN}}, {"IX_", nullptr},
     {Famille::KYL, TYPE_KYL, COURBES, GRISE, 0},
     {true, {{COL_X, BandeIO::K}, HORS}, X, X, false},
     {PM10, SANS_BANDE}},
    {TYPE_KYL_Y, "KYL_Y", Q2, {{-1, 9}, {0, 9}}, Conversion::Polynome_T_B, false,
     {1, {IY_KYL_T, RIEN}}, {nullptr, "IY_"},
     {Famille::KYL, TYPE_KYL, COURBES, GRISE, 0},
     {true, {HORS, {COL_Y, BandeIO::K}}, Y, Y, false},
     {SANS_BANDE, PM10}},
    // Its statistics panel shows the ZORT statistics.
    {TYPE_DOUBLE_ZORT, "DOUBLE_ZORT", Q12, {{2, 3}, {2, 3}}, Conversion::Absents_A_T, false,
     {2, {DA_ZORT, DB_ZORT}}, {"DA_", "DB_"},
     {Famille::DOUBLE_ZORT, TYPE_DOUBLE_ZORT, MOYENNES, VALEURS, TYPE_ZORT},
     {true, {{COL_Y, BandeIO::U}, {COL_X, BandeIO::U}}, Y | X, Y | X, true},
     {SANS_BANDE, SANS_BANDE}},
    // Twenty values of its own, from its calibration tables: its columns,
    // zeros and curves (groups 70..89) are its own.
    {TYPE_RINKA, "RINKA", 0, SANS_ZERO, Conversion::Aucune, false,
     SANS_COLONNE, SANS_BASE,
     {Famille::RINKA, TYPE_RINKA, VUE_COMPTE, GRISE, 0},
     {true, {HORS, HORS}, COLONNES_IO, 0, false},
     {BANDE_RAFRAICHIE, BANDE_RAFRAICHIE}},
    {TYPE_BRUT_1100, "BRUT_1100", Q1, SANS_ZERO, Conversion::Brut_A, false,
     SANS_COLONNE, SANS_BASE, HORS_VUE, SANS_LIGNE, {SANS_BANDE, SANS_BANDE}},
    {TYPE_BRUT_1200, "BRUT_1200", Q1, SANS_ZERO, Conversion::Brut_A, false,
     SANS_COLONNE, SANS_BASE, HORS_VUE, SANS_LIGNE, {SANS_BANDE, SANS_BANDE}},
};
// clang-format on

}  // namespace

const TypeCapteur* Type_Capteur(int32_t code) {
    for (const TypeCapteur& t : TYPES) {
        if (t.code == code) return &t;
        if (t.code > code) break;
    }
    return nullptr;
}

ListeTypesCapteurs Types_Capteurs() {
    return {std::begin(TYPES), std::end(TYPES)};
}

Famille Famille_Du_Type(int32_t code) {
    const TypeCapteur* t = Type_Capteur(code);
    return t ? t->vue.famille : Famille::Aucune;
}
