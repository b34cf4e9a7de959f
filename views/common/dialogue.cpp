/*
 * Opens the program's modal dialogs from their resource templates and reads their boxes back.
 * Ouvre_Dialogue_Vue checks that an operator asked, unless the opening is Maintenue. It then finds
 * the template, removes the alarm window, runs the dialog through Porte_Dialogue and gives alarm
 * display back afterwards. BoitesMontrees keeps the text each box was shown, so a read tells an
 * entry from an untouched box. SaisiesRefusees gathers refused field names into one warning box.
 */
#include "views/common/dialogue.h"

#include <vector>

#include "core/boite_message.h"
#include "core/faute_lecture.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/nombres.h"
#include "core/param.h"

HMODULE Module_Programme() {
    return hInstAppli ? hInstAppli : GetModuleHandleA(nullptr);
}

void Ecarte_Alarme() {
    if (hWndAlarme) {
        DestroyWindow(hWndAlarme);
        hWndAlarme = nullptr;
    }
    if (pParam) pParam->Affichage_Alarme_Autorise = 0;
}

LPCDLGTEMPLATEA Modele_Dialogue(const char* nom) {
    HMODULE module = Module_Programme();
    HRSRC info = FindResourceExA(module, RT_DIALOG, nom, Langue_Courante);
    if (!info) info = FindResourceExA(module, RT_DIALOG, nom, LANGUE_ANGLAIS);
    if (!info) info = FindResourceExA(module, RT_DIALOG, nom, LANGUE_FRANCAIS);
    if (!info) return nullptr;
    HGLOBAL bloc = LoadResource(module, info);
    return bloc ? static_cast<LPCDLGTEMPLATEA>(LockResource(bloc)) : nullptr;
}

INT_PTR Ouvre_Dialogue_Vue(HWND vue, const char* nom, DLGPROC procedure, LPARAM parametre,
                           OuverturePorte ouverture) {
    if (ouverture != OuverturePorte::Maintenue && !Action_Operateur()) return DIALOGUE_NON_OUVERT;
    LPCDLGTEMPLATEA modele = Modele_Dialogue(nom);
    // A missing template returns before the alarm window is touched, so Affichage_Alarme_Autorise
    // stays as it was.
    if (!modele) return -1;
    Ecarte_Alarme();
    const INT_PTR r = Porte_Dialogue(Module_Programme(), modele, vue, procedure, parametre, ouverture);
    // Set back to 1 whatever the dialog returned.
    if (pParam) pParam->Affichage_Alarme_Autorise = 1;
    return r;
}

void Saisie_Refusee(HWND dialogue, const std::string& cles, MessageProgramme message) {
    FauteLecture f = Faute(message);
    f.cle = cles;
    Boite_Message(dialogue, Texte_Faute(f).c_str(), D1[28], MB_OK | MB_ICONWARNING | MB_TOPMOST);
}

void SaisiesRefusees::Ajoute(const std::string& nom, HWND champ) {
    // Only the first field added keeps its control; adding "a" and then "b" gives "a b", with the
    // focus going to a's control.
    if (noms_.empty()) premier_ = champ;
    noms_ += (noms_.empty() ? "" : " ") + nom;
}

bool SaisiesRefusees::Dit(MessageProgramme message) {
    if (noms_.empty()) return false;
    Saisie_Refusee(dialogue_, noms_, message);
    if (premier_) {
        SetFocus(premier_);
        SendMessageA(premier_, EM_SETSEL, 0, -1);
    }
    return true;
}

std::string Texte_Controle(HWND controle) {
    if (!controle) return std::string();
    const int n = GetWindowTextLengthA(controle);
    // Two characters are allowed over the reported length, so a length of 0, or a negative one on
    // failure, still leaves room for the terminator.
    std::vector<char> t(static_cast<std::size_t>(n > 0 ? n : 0) + 2, '\0');
    GetWindowTextA(controle, t.data(), static_cast<int>(t.size()));
    return t.data();
}

void BoitesMontrees::Montre(HWND dialogue, int id, const std::string& texte) {
    SetDlgItemTextA(dialogue, id, texte.c_str());
    textes_[id] = texte;
}

void BoitesMontrees::Montre_Nombre(HWND dialogue, int id, double x) {
    Montre(dialogue, id, Texte_Reel_Court(x));
}

bool BoitesMontrees::Changee(HWND dialogue, int id) const {
    const auto t = textes_.find(id);
    return t == textes_.end() || Texte_Controle(GetDlgItem(dialogue, id)) != t->second;
}

std::string BoitesMontrees::Montree(int id) const {
    const auto t = textes_.find(id);
    return t == textes_.end() ? std::string() : t->second;
}

bool Texte_Boite(HWND dialogue, int id, std::string& texte) {
    std::string t = Texte_Controle(GetDlgItem(dialogue, id));
    // A text over 63 characters leaves texte as it was.
    if (t.size() > LONGUEUR_MAX_BOITE) return false;
    texte.swap(t);
    return true;
}

bool Lit_Boite_Nombre(HWND dialogue, int id, double& x) {
    std::string texte;
    return Texte_Boite(dialogue, id, texte) && Lit_Nombre_Saisi(texte.c_str(), x);
}
