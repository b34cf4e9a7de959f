/*
 * Window-free rules for the rack view and the valve-module view. Aspect_Cellule picks a sensor
 * type's scale, for row A or B and for painting or refreshing. The Echelle functions map a raw
 * voltage to a look, and Couleurs_Aspect turns that look into box and text colours.
 * Rack_Defilement and Rack_Tape turn a scroll code or typed text into a rack number within 1..59.
 * Mot_Sortie_Vanne writes a module's field of the valve output word, and Etat_Bouton_Sortie reads
 * it back as a button state.
 */
#include "views/instruments/regles_rack.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/nombres.h"
#include "sensors/types_capteurs.h"

namespace {

// Packs the colour in COLORREF order, with red in the low byte and blue in the third, so RGB_(252,
// 185, 61) is 0x003DB9FC.
constexpr uint32_t RGB_(int r, int g, int b) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) |
           (static_cast<uint32_t>(b) << 16);
}

// Intervals of a scale, left to right: alarm, warning, caution, good,
// caution, warning, alarm.
AspectCellule Echelle_0_10(double v, bool peinture) {
    // A value at or beyond ±15 V leaves the cell as it was.
    if (v <= -15 || v >= 15) return ASPECT_NON_DESSINE;
    if (v < 0) return ASPECT_ALARME;
    if (v > 10) return ASPECT_ALARME;
    // Painting uses strict bounds and the refresh uses inclusive ones. At v = 0.5, painting gives
    // caution while the refresh gives warning; at v = 4, painting gives good while the refresh
    // gives caution.
    if (peinture) {
        if (v < 0.5) return ASPECT_AVERTISSEMENT;
        if (v < 4) return ASPECT_PRUDENCE;
        if (v < 6) return ASPECT_BON;
        if (v < 9.5) return ASPECT_PRUDENCE;
        return ASPECT_AVERTISSEMENT;
    }
    if (v <= 0.5) return ASPECT_AVERTISSEMENT;
    if (v <= 4) return ASPECT_PRUDENCE;
    if (v <= 6) return ASPECT_BON;
    if (v <= 9.5) return ASPECT_PRUDENCE;
    return ASPECT_AVERTISSEMENT;
}

AspectCellule Echelle_PM10(double v) {
    if (v <= -15 || v >= 15) return ASPECT_NON_DESSINE;
    // The bands are not symmetric at the ends. v = -10 exactly is a warning but v = 10 is an
    // alarm; v = -5 gives caution and v = 1.5 gives good.
    if (v < -10) return ASPECT_ALARME;
    if (v < -9) return ASPECT_AVERTISSEMENT;
    if (v < -2) return ASPECT_PRUDENCE;
    if (v < 2) return ASPECT_BON;
    if (v < 9) return ASPECT_PRUDENCE;
    if (v < 10) return ASPECT_AVERTISSEMENT;
    return ASPECT_ALARME;
}

AspectCellule Echelle_05_95(double v) {
    // The cut-off here is ±11. Values below 0.5 or from 9.5 up go straight to alarm, with no
    // warning band.
    if (v <= -11 || v >= 11) return ASPECT_NON_DESSINE;
    if (v < 0.5) return ASPECT_ALARME;
    if (v < 4) return ASPECT_PRUDENCE;
    if (v < 6) return ASPECT_BON;
    if (v < 9.5) return ASPECT_PRUDENCE;
    return ASPECT_ALARME;
}

AspectCellule Aspect_Echelle(EchelleRack echelle, double v) {
    switch (echelle) {
    case EchelleRack::Simple:
        return ASPECT_SIMPLE;
    case EchelleRack::Prudence:
        return ASPECT_PRUDENCE;
    case EchelleRack::Bande_0_10:
        return Echelle_0_10(v, false);
    case EchelleRack::Bande_0_10_Peinte:
        return Echelle_0_10(v, true);
    case EchelleRack::Bande_PM10:
        return Echelle_PM10(v);
    case EchelleRack::Bande_05_95:
        return Echelle_05_95(v);
    }
    // This is reached only for a value outside the enumerators.
    return ASPECT_NON_DESSINE;
}

}  // namespace

CouleursAspect Couleurs_Aspect(AspectCellule a) {
    const uint32_t rouge = RGB_(255, 0, 0), jaune = RGB_(255, 255, 0), bleu = RGB_(0, 0, 255),
                   vert = RGB_(0, 255, 0), orange = RGB_(252, 185, 61), olive = RGB_(192, 192, 0),
                   gris_clair = RGB_(192, 192, 192), gris_fonce = RGB_(128, 128, 128), noir = 0;
    switch (a) {
    case ASPECT_AUCUN:
        return {bleu, gris_fonce};
    case ASPECT_VIDE:
        return {gris_clair, gris_fonce};
    case ASPECT_SIMPLE:
        return {gris_clair, gris_fonce};
    case ASPECT_ALARME:
        return {rouge, jaune};
    case ASPECT_AVERTISSEMENT:
        return {orange, noir};
    case ASPECT_PRUDENCE:
        return {olive, noir};
    case ASPECT_BON:
        return {vert, noir};
    case ASPECT_DECLENCHE:
        return {jaune, noir};
    default:
        return {gris_clair, gris_fonce};
    }
}

AspectCellule Aspect_Cellule(int type, bool ligne_b, bool peinture, bool rack_rinka, double v) {
    // A disabled channel: no class, but a RINKA rack's inputs are refreshed
    // on the 0..10 V band whatever their channels.
    if (type == 0) return (!peinture && rack_rinka) ? Echelle_0_10(v, false) : ASPECT_AUCUN;
    const TypeCapteur* t = Type_Capteur(type);
    // An unknown type is drawn plain, and olive by the refresh.
    const CelluleRack cellule =
        t ? t->rack[ligne_b ? 1 : 0] : CelluleRack{EchelleRack::Simple, EchelleRack::Prudence};
    // Each cell holds two scales: peinte is used by a paint and rafraichie by the refresh.
    return Aspect_Echelle(peinture ? cellule.peinte : cellule.rafraichie, v);
}

int Rack_Defilement(int code, int position, int pouce, int nb_racks, bool& lire) {
    int rack = position;
    switch (code) {
    case 0:
        rack -= 1;
        break;
    case 1:
        rack += 1;
        break;
    case 2:
        rack -= 2;
        break;
    case 3:
        rack += 2;
        break;
    case 4:
        // The thumb position is sign-extended from 16 bits.
        rack = static_cast<int16_t>(pouce);
        break;
    default:
        break;
    }
    // The rack is clamped to nb_racks before lire is set. With 5 racks, line down from 5 gives 6,
    // pulled back to 5 with lire true. Line up from 1 gives 0, so lire is false and 1 is returned.
    // With no racks, every move ends at 1 with lire false.
    if (rack > nb_racks) rack = nb_racks;
    lire = rack >= 1 && rack <= MAX_RACKS_AFFICHES;
    if (rack <= 0) rack = 1;
    if (rack > MAX_RACKS_AFFICHES) rack = MAX_RACKS_AFFICHES;
    return rack;
}

int Rack_Tape(const char* texte, int nb_racks, int courant, bool& corrige, bool& refuse) {
    corrige = refuse = false;
    int32_t rack = 0;
    switch (Lit_Numero_Tape(texte, rack)) {
    case NumeroTape::Vide:
        return courant;
    case NumeroTape::Refuse:
        corrige = refuse = true;
        return courant;
    case NumeroTape::Nombre:
        break;
    }
    // With 5 racks, typing "8" returns 5 and typing "0" returns 1, both corrected. With no racks,
    // every number returns 1, corrected.
    const int haut = std::min(nb_racks, MAX_RACKS_AFFICHES);
    if (rack >= 1 && rack <= haut) return rack;
    corrige = true;
    if (rack <= 0 || haut < 1) return 1;
    return haut;
}

bool Rack_Affichable(int rack, int nb_racks) {
    return rack >= 1 && rack <= std::min(nb_racks, MAX_RACKS_AFFICHES);
}

int32_t Mot_Sortie_Vanne(int32_t sortie, uint32_t masque, bool ouvert) {
    // The racks open a valve on the field pattern of MOT_VANNE_OUVERTE, as the
    // valve groups, the circulation and the drain/fill operations drive them.
    const uint32_t motif = static_cast<uint32_t>(ouvert ? MOT_VANNE_OUVERTE : MOT_VANNE_FERMEE);
    const uint32_t s = static_cast<uint32_t>(sortie);
    // Bits outside masque keep their value, and bits inside it take the pattern's.
    return static_cast<int32_t>((s & ~masque) | (masque & motif));
}

int Etat_Bouton_Sortie(int32_t sortie, uint32_t masque, int i, int actuel) {
    if (i < 1 || i > 16) return actuel;
    // Module i occupies bits 2(i-1) and 2(i-1)+1, so module 3 uses bits 4 and 5. A mask that does
    // not cover this field reads back as 0. The field is compared with the two lowest bits of each
    // valve word.
    const int d = 2 * (i - 1);
    const uint32_t x = (static_cast<uint32_t>(sortie) >> d) & (masque >> d);
    const uint32_t ouvert = static_cast<uint32_t>(MOT_VANNE_OUVERTE) & 3u;
    const uint32_t ferme = static_cast<uint32_t>(MOT_VANNE_FERMEE) & 3u;
    if (x == ouvert) return BOUTON_OUVERT;
    if (x == ferme) return BOUTON_FERME;
    return actuel;
}

bool Sequence_Automatique(int32_t mode_auto_vannes, int32_t circulation_en_cours) {
    return mode_auto_vannes != 0 && circulation_en_cours != 0;
}
