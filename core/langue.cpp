#include "core/langue.h"

#include <cstdio>

#include "core/avis.h"
#include "core/param.h"
#include "resources/resource_ids.h"

char D1[NB_SLOTS_TABLE][TAILLE_SLOT];
char D2[NB_SLOTS_TABLE][TAILLE_SLOT];
char D3[NB_SLOTS_TABLE][TAILLE_SLOT];
char D4[NB_SLOTS_TABLE][TAILLE_SLOT];

WORD Langue_Courante = 0;
int32_t Code_Langue = 0;

namespace {

// Resources are those of the running executable (the tests link them into
// the test program the same way).
HMODULE Module_Ressources() { return GetModuleHandleA(nullptr); }

char (*Table_Numero(int k))[TAILLE_SLOT] {
    switch (k) {
    case 1: return D1;
    case 2: return D2;
    case 3: return D3;
    case 4: return D4;
    default: return nullptr;
    }
}

struct ChoixLangue {
    WORD langue;
    int32_t code;
    int nb_tables;
};

// langue of PARAM.INI -> language, code for the instrument library, tables filled.
bool Choix_Depuis_Parametre(int32_t langue, ChoixLangue* choix) {
    switch (langue) {
    case 0: *choix = {LANGUE_FRANCAIS, 0, 4}; return true;
    case 1: *choix = {LANGUE_ANGLAIS, 1, 4}; return true;
    case 2: *choix = {LANGUE_ANGLAIS, 1, 3}; return true;
    case 3: *choix = {LANGUE_ALLEMAND, 2, 3}; return true;
    case 4: *choix = {LANGUE_ESPAGNOL, 4, 3}; return true;
    default: return false;
    }
}

} // namespace

namespace {
struct RechercheLangue {
    WORD langue;
    bool trouvee;
};

BOOL CALLBACK Enum_Langue_Exacte(HMODULE, LPCSTR, LPCSTR, WORD langue, LONG_PTR param) {
    auto* recherche = reinterpret_cast<RechercheLangue*>(param);
    if (langue != recherche->langue) return TRUE;
    recherche->trouvee = true;
    return FALSE;
}

}  // namespace

// The resource lookup of the platform may fall back to another language when
// the asked one is missing; a missing table must leave its slots as they are,
// so the language is checked first.
bool Existe_En_Langue(HMODULE module, LPCSTR type, LPCSTR nom, WORD langue) {
    RechercheLangue recherche{langue, false};
    EnumResourceLanguagesA(module, type, nom, Enum_Langue_Exacte,
                           reinterpret_cast<LONG_PTR>(&recherche));
    return recherche.trouvee;
}


BOOL CALLBACK Enum_Menu_Langue(HMODULE module, LPCSTR type, LPCSTR nom, WORD langue, LONG_PTR requete) {
    auto* demande = reinterpret_cast<RequeteMenuLangue*>(requete);
    if (demande == nullptr || langue != demande->langue) return TRUE;
    HRSRC info = FindResourceExA(module, type, nom, langue);
    HGLOBAL bloc = info ? LoadResource(module, info) : nullptr;
    const void* modele = bloc ? LockResource(bloc) : nullptr;
    HMENU menu = modele ? LoadMenuIndirectA(static_cast<const MENUTEMPLATEA*>(modele)) : nullptr;
    if (menu == nullptr) return TRUE;
    HMENU ancien = GetMenu(demande->fenetre);
    if (SetMenu(demande->fenetre, menu)) {
        // Each language change loads a new menu; the replaced one is not
        // used by anyone else.
        if (ancien != nullptr && ancien != menu) DestroyMenu(ancien);
        DrawMenuBar(demande->fenetre);
        demande->charge = true;
    } else {
        DestroyMenu(menu);
    }
    return FALSE;
}

void Charge_Menu_Langue(HWND fenetre, WORD langue) {
    RequeteMenuLangue demande{fenetre, langue, false};
    EnumResourceLanguagesA(Module_Ressources(), RT_MENU,
                           MAKEINTRESOURCEA(IDM_CONTROLEUR), Enum_Menu_Langue,
                           reinterpret_cast<LONG_PTR>(&demande));
    // At the controller's creation as at the operator's change of language:
    // told without waiting.
    if (!demande.charge) Avis("Menu could not be found!", "EnumLoadMenu", MB_ICONINFORMATION);
}

void Remplit_Table_Textes(int k) {
    char (*table)[TAILLE_SLOT] = Table_Numero(k);
    if (table == nullptr) return;
    char nom[32];
    std::snprintf(nom, sizeof nom, "ChargeDataDivers%d", k);
    HMODULE module = Module_Ressources();
    if (!Existe_En_Langue(module, RT_RCDATA, nom, Langue_Courante)) return;
    HRSRC info = FindResourceExA(module, RT_RCDATA, nom, Langue_Courante);
    if (info == nullptr) return;
    const DWORD taille = SizeofResource(module, info);
    HGLOBAL bloc = LoadResource(module, info);
    const char* donnees = bloc ? static_cast<const char*>(LockResource(bloc)) : nullptr;
    if (donnees == nullptr || taille == 0) return;
    Decoupe_Table_Textes(donnees, taille, table);
}

void Choix_Langue_Creation(HWND controleur) {
    ChoixLangue choix{};
    if (!Choix_Depuis_Parametre(pParam->langue, &choix)) {
        // An unknown value would leave the program without menu and without
        // any text at all; French is the program's own language.
        char texte[200];
        std::snprintf(texte, sizeof texte,
                      "langue = %d : valeur inconnue, le français est utilisé\n"
                      "unknown language value, French is used",
                      static_cast<int>(pParam->langue));
        Avis(texte, "Langue / Language");
        Choix_Depuis_Parametre(0, &choix);
    }
    Langue_Courante = choix.langue;
    Charge_Menu_Langue(controleur, Langue_Courante);
    for (int k = 1; k <= choix.nb_tables; ++k) Remplit_Table_Textes(k);
    Code_Langue = choix.code;
}

bool Commande_Langue(HWND controleur, int id) {
    WORD langue = 0;
    switch (id) {
    case TTY_LANGUE_ESPAGNOL: langue = LANGUE_ESPAGNOL; break;
    case TTY_LANGUE_FRANCAIS: langue = LANGUE_FRANCAIS; break;
    case TTY_LANGUE_ANGLAIS: langue = LANGUE_ANGLAIS; break;
    case TTY_LANGUE_ALLEMAND: langue = LANGUE_ALLEMAND; break;
    default: return false;
    }
    // The instrument library keeps its language and table 4 keeps its texts.
    Langue_Courante = langue;
    Charge_Menu_Langue(controleur, langue);
    for (int k = 1; k <= 3; ++k) Remplit_Table_Textes(k);
    return true;
}
