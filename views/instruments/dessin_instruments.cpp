/*
 * Drawing helpers for the instrument views, plus the rack chooser that the rack view and the
 * valve-module view share. The drawing helpers are thin wrappers that fix the shared drawing
 * library's styles for these views. The chooser is a vertical scroll bar and a number field, both
 * made by Cree_Choix_Rack. A bar move goes through Defile_Choix_Rack and typing goes through
 * Tape_Choix_Rack; each leaves the chosen rack in the caller's variable and keeps the field in
 * step through Ecrit_Numero_Rack. The window-free rules for which rack is chosen live in
 * Rack_Defilement and Rack_Tape.
 */
#include "views/instruments/dessin_instruments.h"

#include <cstdio>
#include <cstring>

#include "core/globals.h"
#include "core/records.h"
#include "platform/instrio32.h"
#include "views/common/dessin.h"
#include "views/common/dialogue.h"

namespace instruments {

TraceBitmapInstruments Trace_Bitmap_Instruments = nullptr;

void Dessine_Bitmap(HDC dc, const char* nom, int x, int y) {
    // The hook hears the name before any loading, so a picture the resources lack is still
    // reported.
    if (Trace_Bitmap_Instruments && nom) Trace_Bitmap_Instruments(nom, x, y);
    // The bitmap is loaded on every call and freed at the end, so nothing is kept between paints.
    HBITMAP bmp =
        static_cast<HBITMAP>(LoadImageA(hInstAppli, nom, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bmp) return;
    BITMAP info{};
    GetObjectA(bmp, sizeof info, &info);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ ancien = SelectObject(mem, bmp);
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, mem, 0, 0, SRCCOPY);
    // The old object is selected back before the memory DC is deleted, so the bitmap is no longer
    // selected into any DC when DeleteObject frees it.
    SelectObject(mem, ancien);
    DeleteDC(mem);
    DeleteObject(bmp);
}

void Bord_Grave(HWND fenetre, HDC dc) {
    ::Bord_Grave(fenetre, dc);
}

void Boite(HDC dc, int g, int h, int d, int b, COLORREF fond, int style) {
    Des_Rectangle_pl(dc, RECT{g, h, d, b}, fond, style, 15);
}

void Legende(HDC dc, int g, int h, int d, int b, const char* texte, COLORREF fond, COLORREF couleur,
             int hauteur, int largeur, int graisse, const char* police) {
    Des_Texte_Relief_Pol(dc, g, h, d, b, texte, fond, couleur, 2, hauteur, largeur, graisse,
                         police);
}

void Valeur(HWND fenetre, double v, int g, int h, int d, int b, COLORREF fond, COLORREF couleur) {
    Affichage_Valeur_Pol(fenetre, v, 10, 3, RECT{g, h, d, b}, fond, couleur, 10, 15, 2, 14, 6, 550,
                         "Times New Roman");
}

void Cellule(HWND fenetre, AspectCellule aspect, double v, int g, int h, int d, int b) {
    if (aspect == ASPECT_NON_DESSINE) return;
    const CouleursAspect c = Couleurs_Aspect(aspect);
    // A channel that is off or absent shows 0 whatever v holds, in the colours of its look.
    const bool zero = aspect == ASPECT_AUCUN || aspect == ASPECT_VIDE;
    Valeur(fenetre, zero ? 0.0 : v, g, h, d, b, c.fond, c.texte);
}

void Invalide(HWND fenetre, int g, int h, int d, int b) {
    RECT r{g, h, d, b};
    InvalidateRect(fenetre, &r, TRUE);
}

int Nb_Racks_Config() {
    return Config_Inst ? Config_Inst->Nb_Racks : 0;
}

RackRecord* Rack_Numero(int rack) {
    // Index 0 and Nb_Racks_Config() itself both pass. The TAILLE_TAB_RACKS test keeps the lookup
    // inside Tab_Racks when the configured count is larger than the table.
    if (rack < 0 || rack > Nb_Racks_Config() || rack >= TAILLE_TAB_RACKS) return nullptr;
    return Tab_Racks[rack];
}

void Cree_Choix_Rack(HWND fenetre, int gauche, int id, InstallConfig& config, HWND& barre,
                     HWND& edition) {
    barre = CreateWindowExA(0, "scrollbar", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, gauche + 10,
                            23, 16, 115, fenetre, nullptr, hInstAppli, nullptr);
    edition =
        CreateWindowExA(0, "EDIT", nullptr, WS_CHILD | WS_VISIBLE, gauche, 160, 40, 20, fenetre,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), hInstAppli, nullptr);
    Lecture_param(fenetre, &config);
    // The range starts at 1, so with a configured count of 0 or 1 the bar has nowhere to move.
    SetScrollRange(barre, SB_CTL, 1, config.Nb_Racks, TRUE);
}

void Ecrit_Numero_Rack(HWND edition, int rack) {
    // Sixteen characters hold any int. avant starts zeroed, so a failed read compares as an empty
    // text.
    char t[16], avant[16] = {};
    std::snprintf(t, sizeof t, "%d", rack);
    GetWindowTextA(edition, avant, sizeof avant);
    if (std::strcmp(t, avant) != 0) SetWindowTextA(edition, t);
}

int Defile_Choix_Rack(HWND barre, HWND edition, WPARAM w, int& rack, bool& lire) {
    lire = false;
    const int position = GetScrollPos(barre, SB_CTL);
    // The thumb position comes in the high word as a signed 16-bit value.
    const int demande = Rack_Defilement(LOWORD(w), position, static_cast<short>(HIWORD(w)),
                                        Nb_Racks_Config(), lire);
    SetScrollPos(barre, SB_CTL, demande, TRUE);
    rack = demande;
    Ecrit_Numero_Rack(edition, demande);
    return demande;
}

void Tape_Choix_Rack(HWND edition, int& rack) {
    bool corrige = false, refuse = false;
    rack = Rack_Tape(Texte_Controle(edition).c_str(), Nb_Racks_Config(), rack, corrige, refuse);
    if (corrige) Ecrit_Numero_Rack(edition, rack);
    // The refusal is reported on the field's parent, which is the view.
    if (refuse) Saisie_Refusee(GetParent(edition), "Rack");
}

// Maps the state to a light bitmap's resource name: 1 gives red, 2 green and 4 orange. Any other
// value, including 0 or a combination such as 3, gives black.
const char* Nom_Feu(int etat) {
    switch (etat) {
    case 1:
        return "FEU_ROUGE";
    case 2:
        return "FEU_VERT";
    case 4:
        return "FEU_ORANGE";
    default:
        return "FEU_NOIR";
    }
}

void Applique_Etats_Modules(HWND fenetre, int rack, RackRecord* r, int nb_modules, int haut) {
    for (int i = 1; i <= nb_modules; ++i) {
        VekModuleRecord& m = r->Module[i];
        if (m.Etat == m.Etat_Applique) continue;
        // Etat_Applique takes the new state before the write, so the same change is not written
        // again on the next pass.
        m.Etat_Applique = m.Etat;
        Ecriture_Rack_QOR(hInstrio, rack, r);
        // Only the first eight lights have a place on the view. Module i's light spans x from
        // 65*i+65 to 65*i+95, so 130..160 for module 1 and 585..615 for module 8.
        if (i <= 8) {
            // Qualified: the window handle also finds the shared views' own.
            instruments::Invalide(fenetre, 65 * i + 65, haut, 65 * i + 95, haut + 30);
            UpdateWindow(fenetre);
        }
    }
}

}  // namespace instruments
