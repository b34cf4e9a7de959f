#include "recording/fichier_ajout.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "core/ajout_entier.h"
#include "core/avis.h"
#include "core/erreur_systeme.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/param.h"
#include "core/trace.h"

namespace {

bool echec_ouverture_simule = false;
DWORD code_ouverture_simule = ERROR_SHARING_VIOLATION;

// The last failed opening of each path (a handful: the day's files).
std::map<std::string, unsigned long>& Erreurs_Ouverture() {
    static std::map<std::string, unsigned long> erreurs;
    return erreurs;
}

void Note_Ouverture(const char* chemin, unsigned long code) {
    auto& erreurs = Erreurs_Ouverture();
    if (code == 0) {
        erreurs.erase(chemin);
        return;
    }
    // Paths of days long gone are of no use.
    if (erreurs.size() >= 64) erreurs.clear();
    erreurs[chemin] = code;
}

std::string Champ(const char* texte, std::size_t taille) {
    return std::string(texte, strnlen(texte, taille));
}

}  // namespace

std::string Texte_Cause_Lacune(const LacuneEcriture& l) {
    char texte[768];
    std::snprintf(texte, sizeof texte,
                  Texte_Programme(l.cause == EchecEcriture::Ouverture ? MSG_OUVERTURE_FICHIER_AJOUT
                                                                      : MSG_ECRITURE_FICHIER_AJOUT),
                  l.fichier.c_str(), Texte_Erreur_Systeme(l.code).c_str());
    return texte;
}

void Simule_Echec_Ouverture(bool echec, unsigned long code) {
    echec_ouverture_simule = echec;
    code_ouverture_simule = static_cast<DWORD>(code);
}

unsigned long Erreur_Ouverture_Ajout(const std::string& chemin) {
    const auto& erreurs = Erreurs_Ouverture();
    const auto i = erreurs.find(chemin);
    return i == erreurs.end() ? 0 : i->second;
}

std::string Chemin_Fichier_Ouvert(HANDLE fichier) {
    if (fichier == nullptr || fichier == INVALID_HANDLE_VALUE) return "";
    char chemin[1024];
    const DWORD n = GetFinalPathNameByHandleA(fichier, chemin, sizeof chemin,
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0 || n >= sizeof chemin) return "";
    std::string c(chemin, n);
    // The system's long-path prefix is no part of the name an operator reads.
    if (c.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + c.substr(8);
    if (c.rfind("\\\\?\\", 0) == 0) return c.substr(4);
    return c;
}

void Retire_Fin_Coupee(HANDLE h, Debut_Entete_Fichier debut_entete) {
    // A stop leaves at most a header block and a record cut short: the last
    // megabyte holds them whole.
    constexpr LONGLONG RECHERCHE_MAX = 1 << 20;
    LARGE_INTEGER taille{};
    if (!GetFileSizeEx(h, &taille) || taille.QuadPart == 0) return;
    const LONGLONG lus_voulus = taille.QuadPart < RECHERCHE_MAX ? taille.QuadPart : RECHERCHE_MAX;
    LARGE_INTEGER debut{};
    debut.QuadPart = taille.QuadPart - lus_voulus;
    std::string fin(static_cast<std::size_t>(lus_voulus), '\0');
    DWORD lus = 0;
    if (!SetFilePointerEx(h, debut, nullptr, FILE_BEGIN) ||
        !ReadFile(h, fin.data(), static_cast<DWORD>(lus_voulus), &lus, nullptr) || lus != lus_voulus)
        return;
    const std::size_t garde = Longueur_Reparee(fin, debut.QuadPart == 0, debut_entete);
    if (garde >= fin.size()) return;
    LARGE_INTEGER position{};
    position.QuadPart = debut.QuadPart + static_cast<LONGLONG>(garde);
    if (SetFilePointerEx(h, position, nullptr, FILE_BEGIN)) SetEndOfFile(h);
}

namespace {

HANDLE Ouvre_Sans_Reparer(const char* chemin, bool* cree) {
    if (cree) *cree = false;
    if (echec_ouverture_simule) {
        Note_Ouverture(chemin, code_ouverture_simule);
        SetLastError(code_ouverture_simule);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE h = CreateFileA(chemin, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        Note_Ouverture(chemin, code);
        SetLastError(code);
        return h;
    }
    if (cree) *cree = GetLastError() != ERROR_ALREADY_EXISTS;
    Note_Ouverture(chemin, 0);
    return h;
}

// The bytes from `position` (FILE_BEGIN, or from the end when negative), at
// most `n`; empty when they cannot be read.
std::string Lit_Octets(HANDLE h, LONGLONG position, DWORD n) {
    LARGE_INTEGER p{};
    p.QuadPart = position;
    std::string octets(n, '\0');
    DWORD lus = 0;
    if (!SetFilePointerEx(h, p, nullptr, position < 0 ? FILE_END : FILE_BEGIN) ||
        !ReadFile(h, octets.data(), n, &lus, nullptr))
        return std::string();
    octets.resize(lus);
    return octets;
}

}  // namespace

HANDLE Ouvre_Fichier_Ajout(const char* chemin, bool* cree, Debut_Entete_Fichier debut_entete) {
    HANDLE h = Ouvre_Sans_Reparer(chemin, cree);
    if (h != INVALID_HANDLE_VALUE) Retire_Fin_Coupee(h, debut_entete);
    return h;
}

HANDLE Ouvre_Fichier_Choisi(const char* chemin, Debut_Entete_Fichier debut_entete, bool* sans_fin_de_ligne) {
    if (sans_fin_de_ligne) *sans_fin_de_ligne = false;
    HANDLE h = Ouvre_Sans_Reparer(chemin, nullptr);
    if (h == INVALID_HANDLE_VALUE) return h;
    if (Fichier_A_Entetes(Lit_Octets(h, 0, 4096), debut_entete)) Retire_Fin_Coupee(h, debut_entete);
    if (sans_fin_de_ligne) *sans_fin_de_ligne = Derniere_Ligne_Ouverte(h);
    return h;
}

namespace {

// The message of a gap closed: by a record written, at the change of the
// day's file, or with its file; records lost, or copies missing (the
// database kept them).
MessageProgramme Message_Lacune(const LacuneEcriture& l) {
    if (l.copie_seule())
        return l.fichier_change ? MSG_COPIE_LACUNE_CHANGEMENT_JOUR : MSG_COPIE_FICHIER_LACUNE;
    if (l.fichier_ferme) return MSG_LACUNE_FICHIER_FERME;
    return l.fichier_change ? MSG_LACUNE_CHANGEMENT_JOUR : MSG_LACUNE_ENREGISTREMENTS;
}

}  // namespace

void Annonce_Ecriture(const AnnonceEcriture& a) {
    char texte[1024];
    // A gap closed comes before a loss told with it: the old file's, closed
    // at the change of file, then the new file's.
    if (a.fin) {
        const LacuneEcriture& l = *a.fin;
        std::snprintf(texte, sizeof texte, Texte_Programme(Message_Lacune(l)),
                      l.premier_date.c_str(), l.premier_heure.c_str(), l.dernier_date.c_str(),
                      l.dernier_heure.c_str(), l.copie_seule() ? l.copies_manquantes : l.perdus,
                      Texte_Cause_Lacune(l).c_str());
        Avis(texte);
    }
    // Records the database kept are missing from the file, not lost.
    if (a.debut) {
        const LacuneEcriture& l = *a.debut;
        std::snprintf(texte, sizeof texte,
                      Texte_Programme(l.copie_seule() ? MSG_COPIE_FICHIER_ECHOUEE : MSG_PERTE_ENREGISTREMENTS),
                      l.premier_date.c_str(), l.premier_heure.c_str(), Texte_Cause_Lacune(l).c_str());
        Avis(texte);
    }
}

void Echec_Enregistrement(SuiviEcriture& suivi, EchecEcriture cause, const std::string& fichier,
                          unsigned long code, bool garde_ailleurs) {
    const ParamBlock* p = pParam;
    const std::string date = p ? Champ(p->Texte_Date, sizeof p->Texte_Date) : std::string();
    const std::string heure = p ? Champ(p->Texte_Heure, sizeof p->Texte_Heure) : std::string();
    Annonce_Ecriture(suivi.Echec(cause, fichier, date, heure, code, garde_ailleurs));
}

void Reussite_Enregistrement(SuiviEcriture& suivi) { Annonce_Ecriture(suivi.Reussite()); }

void Copie_Non_Gardee_Enregistrement(SuiviEcriture& suivi, EchecEcriture cause, const std::string& fichier,
                                     const std::string& date, const std::string& heure, unsigned long code) {
    Annonce_Ecriture(suivi.Copie_Non_Gardee(cause, fichier, date, heure, code));
}
