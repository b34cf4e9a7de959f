#include "core/configuration.h"
#include "core/messages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/avis.h"
#include "core/commandes_tty.h"
#include "core/erreur_systeme.h"
#include "core/faute_lecture.h"
#include "core/globals.h"
#include "core/heure_systeme.h"
#include "core/lecteur_ini.h"
#include "core/langue.h"
#include "core/nombres.h"
#include "core/noms_fichiers.h"
#include "core/profil_ini.h"
#include "core/reglages.h"
#include "core/trace.h"
#include "core/porte.h"
#include "platform/instrio32.h"
#include "resources/resource_ids.h"

namespace {

constexpr int TAILLE_VALEUR = 128;

std::string Chemin(const char* repertoire, const char* nom) {
    return std::string(repertoire) + "\\" + nom;
}

// Every key is read with an empty default into a 128-byte buffer: an absent
// key gives an empty text, hence 0 once converted.
std::string Lit_Texte(const char* section, const char* cle, const std::string& fichier) {
    return Lecteur_Profil(fichier, TAILLE_VALEUR)(section, cle);
}
// The checked reading of one file, through the profile functions.
LectureValeurs Valeurs_Fichier(const std::string& fichier, bool sections) {
    return LectureValeurs(Lecteur_Profil(fichier, TAILLE_VALEUR), fichier, sections);
}
// The settings table's reading through the profile functions.  The buffer
// is wider than any field so that a value cut to its field can be told.
constexpr int TAILLE_VALEUR_REGLAGE = 1024;

// A value read whole, however long: a name is refused, never cut.
std::string Lit_Texte_Entier(const char* section, const char* cle, const std::string& fichier) {
    return Lecteur_Profil(fichier)(section, cle);
}

template <std::size_t N>
void Lit_Champ(char (&champ)[N], const char* section, const char* cle, const std::string& fichier) {
    Copie_Bornee(champ, N, Lit_Texte(section, cle, fichier).c_str());
}

// The files the start-up only reads need no more than reading: a file made
// read-only, or one another program holds open while letting others read
// it, is read as any other.
bool Lisible(const std::string& chemin) { return Acces_Fichier(chemin) == AccesFichier::Lisible; }

// How a settings file read at the creation could be opened, and the system's
// code when it could not.
struct AccesLecture {
    AccesFichier acces = AccesFichier::Lisible;
    DWORD code = 0;
};

// Reading needs read access only: a file made read-only, or one another
// program holds open while letting others read it, is read.
AccesLecture Acces_Lecture(const std::string& chemin) {
    AccesLecture a;
    a.acces = Acces_Fichier(chemin);
    a.code = a.acces == AccesFichier::Impossible ? GetLastError() : 0;
    return a;
}

// Held by another program that lets no one read it (a copy, a backup, a
// virus scan): a while, as a rule.
bool Tenu(const AccesLecture& a) {
    return a.code == ERROR_SHARING_VIOLATION || a.code == ERROR_LOCK_VIOLATION;
}

void Fichier_Param_Absent(HWND controleur) {
    MessageBeep(MB_ICONWARNING);
    // The library keeps two results valid together: text and caption.
    const char* texte = Charge_Ressource_Chaine(GetModuleHandleA(nullptr), IDS_FICHIER_CONFIG_ABSENT);
    const char* titre = Charge_Ressource_Chaine(GetModuleHandleA(nullptr), IDS_ERREUR);
    // Read at creation: told without waiting; the quit question that follows
    // is the operator's to answer, and the start-up goes on behind it.
    Avis(texte ? texte : "", titre ? titre : "", MB_ICONERROR);
    Poste_Message(controleur, WM_COMMAND, TTY_QUITTER, TTY_QUITTER_PARAM_ABSENT);
}

// Fatal: without the application directory nothing can run.
void Erreur_Registre(const char* cle, const char* fin, const char* titre) {
    std::string texte = std::string(cle) + fin;
    Avis_Fatal(texte.c_str(), titre, MB_ICONERROR);
}

// What the last reading found wrong, told once the language is known.
ConstatsLecture Constats_Param_Ini;
// A PARAM.INI there but unreadable (a folder, held with no sharing): the
// start-up goes on with the start values, told.
AccesLecture Param_Illisible;
// A PARAM.INI held with no sharing that the start-up waits for, and whether
// that wait was told (once, however many tries it takes).
AccesLecture Param_Tenu;
bool Attente_Param_Dite = false;
bool Attente_Longue_Dite = false;
// RedemarrageAuto holds a value a file gave, not its start value.
bool Redemarrage_Lu = false;
ConstatsLecture Constats_Circulant_Ini;
bool Circulant_Illisible = false;
std::string Chemin_Param_Lu;
std::string Chemin_Circulant_Lu;
// Faults of the files read at creation beside those two ("TRAITEMENT.INI").
std::vector<FauteLecture> Fautes_Creation;
// TRAITEMENT.INI's site position refused: no tide computed.
bool Position_Refusee = false;

// A fault told now: the language is known.
void Signale(const FauteLecture& f) {
    if (f) Avis(Texte_Faute(f), Texte_Programme(MSG_AVERTISSEMENT));
}
// Start-up sheets of "TRAITEMENT.INI" whose names are refused.
std::vector<FauteLecture> Feuilles_Refusees;

}  // namespace

void Signale_Lecture_Configuration(HWND) {
    std::string texte;
    const auto ajoute = [&texte](ConstatsLecture c, const std::string& chemin) {
        c.noms_refuses.clear();
        if (c.vide()) return;
        if (!texte.empty()) texte += "\n";
        texte += chemin + "\n" +
                 Texte_Constats(c, Texte_Programme(MSG_VALEUR_ILLISIBLE),
                                Texte_Programme(MSG_VALEUR_TROP_LONGUE),
                                Texte_Programme(MSG_VALEUR_HORS_LIMITES),
                                Texte_Programme(MSG_CIRCULANT_BANDE_REFUSEE));
    };
    // Each refused name in a line of its own, naming its file and its value.
    const auto noms = [&texte](std::vector<FauteLecture> fautes, const std::string& chemin) {
        for (FauteLecture& f : fautes) {
            if (f.fichier.empty()) f.fichier = chemin;
            texte += (texte.empty() ? "" : "\n") + Texte_Faute(f);
        }
    };
    ajoute(Constats_Param_Ini, Chemin_Param_Lu);
    noms(Constats_Param_Ini.noms_refuses, Chemin_Param_Lu);
    ajoute(Constats_Circulant_Ini, Chemin_Circulant_Lu);
    noms(Constats_Circulant_Ini.noms_refuses, Chemin_Circulant_Lu);
    noms(Feuilles_Refusees, "");
    const auto acces = [](const AccesLecture& a) {
        std::string t = Texte_Faute(Faute_Acces(a.acces, Chemin_Param_Lu));
        if (a.code != 0) t += " " + Texte_Erreur_Systeme(a.code);
        return t;
    };
    if (Param_Tenu.acces != AccesFichier::Lisible && !Attente_Param_Dite) {
        Attente_Param_Dite = true;
        char attente[TAILLE_SLOT + 16];
        std::snprintf(attente, sizeof attente, Texte_Programme(MSG_PARAM_ATTENDU),
                      static_cast<int>(ATTENTE_PARAM_TENU_MS / 60000));
        texte += (texte.empty() ? "" : "\n") + acces(Param_Tenu) + " " + attente;
    }
    if (Param_Illisible.acces != AccesFichier::Lisible)
        texte += (texte.empty() ? "" : "\n") + acces(Param_Illisible) + " " + Texte_Programme(MSG_PARAM_VALEURS_DEPART);
    if (Circulant_Illisible) {
        FauteLecture f = Faute(MSG_CIRCULANT_ILLISIBLE);
        f.fichier = Chemin_Circulant_Lu;
        texte += (texte.empty() ? "" : "\n") + Texte_Faute(f);
    }
    Constats_Param_Ini = ConstatsLecture{};
    Constats_Circulant_Ini = ConstatsLecture{};
    Feuilles_Refusees.clear();
    Circulant_Illisible = false;
    Param_Illisible = AccesLecture{};
    if (!texte.empty()) Avis(texte, Texte_Programme(MSG_AVERTISSEMENT));
    for (const FauteLecture& f : Fautes_Creation) Signale(f);
    Fautes_Creation.clear();
}

bool Param_Ini_Tenu() { return Param_Tenu.acces != AccesFichier::Lisible; }

void Signale_Attente_Param_Longue() {
    if (!Param_Ini_Tenu() || Attente_Longue_Dite) return;
    Attente_Longue_Dite = true;
    char texte[TAILLE_SLOT + 16];
    std::snprintf(texte, sizeof texte, Texte_Programme(MSG_PARAM_TOUJOURS_TENU),
                  static_cast<int>(ATTENTE_PARAM_TENU_MS / 60000));
    std::string t = Texte_Faute(Faute_Acces(Param_Tenu.acces, Chemin_Param_Lu));
    if (Param_Tenu.code != 0) t += " " + Texte_Erreur_Systeme(Param_Tenu.code);
    Avis(t + " " + texte, Texte_Programme(MSG_AVERTISSEMENT));
}

bool Redemarrage_Auto_Lu() { return Redemarrage_Lu; }
void Note_Redemarrage_Auto_Lu() { Redemarrage_Lu = true; }

int Fichier_Existe(const char* repertoire, const char* nom) {
    return Lisible(Chemin(repertoire, nom)) ? 1 : 0;
}

int Fichier_Present(const char* repertoire, const char* nom) {
    const DWORD a = GetFileAttributesA(Chemin(repertoire, nom).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

namespace {

enum class LectureRepertoire { Lu, CleAbsente, CleVide, Mauvaise };

// The directory as the start-up settles on it: the program's own value
// "Répertoire" set to the default first, then the key's first value read.
// A value that does not fit the record's paths is refused rather than
// truncated: a cut path would silently point elsewhere.
LectureRepertoire Lit_Repertoire(const char* nom_cle, std::string& repertoire) {
    repertoire.clear();
    HKEY cle;
    DWORD disposition;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, nom_cle, 0, nullptr, REG_OPTION_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &cle, &disposition) == ERROR_SUCCESS) {
        RegSetValueExA(cle, "Répertoire", 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(REPERTOIRE_DEFAUT),
                       static_cast<DWORD>(std::strlen(REPERTOIRE_DEFAUT) + 1));
        RegCloseKey(cle);
    }
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, nom_cle, 0, KEY_READ, &cle) != ERROR_SUCCESS)
        return LectureRepertoire::CleAbsente;
    char nom[256];
    DWORD taille_nom = sizeof nom;
    DWORD type = 0;
    char donnees[sizeof Repertoire_Application + 1] = "";
    DWORD taille = sizeof donnees;
    const LONG r = RegEnumValueA(cle, 0, nom, &taille_nom, nullptr, &type,
                                 reinterpret_cast<BYTE*>(donnees), &taille);
    RegCloseKey(cle);
    if (r == ERROR_NO_MORE_ITEMS) return LectureRepertoire::CleVide;
    donnees[sizeof donnees - 1] = '\0';
    if (r != ERROR_SUCCESS || type != REG_SZ ||
        std::strlen(donnees) > static_cast<std::size_t>(LONGUEUR_MAX_REPERTOIRE))
        return LectureRepertoire::Mauvaise;
    repertoire = donnees;
    return LectureRepertoire::Lu;
}

}  // namespace

std::string Repertoire_Du_Registre(const char* nom_cle) {
    std::string repertoire;
    return Lit_Repertoire(nom_cle, repertoire) == LectureRepertoire::Lu ? repertoire : std::string();
}

int Fichier_Installation(const char* repertoire, const char* nom) {
    const std::string chemin = Chemin(repertoire, nom);
    const AccesFichier acces = Acces_Fichier(chemin);
    if (acces == AccesFichier::Lisible) return 1;
    if (acces != AccesFichier::Absent) Signale(Faute_Acces(acces, chemin));
    return 0;
}

int Lecture_Repertoire_Registre(HWND, const char* nom_cle) {
    Repertoire_Application[0] = '\0';
    std::string repertoire;
    switch (Lit_Repertoire(nom_cle, repertoire)) {
    case LectureRepertoire::CleAbsente:
        Erreur_Registre(nom_cle, " clé absente  ", "erreur 100");
        return 0;
    case LectureRepertoire::CleVide:
        Erreur_Registre(nom_cle, " clé vide  ", "erreur 101");
        return 0;
    case LectureRepertoire::Mauvaise:
        Erreur_Registre(nom_cle, " mauvaise clé de registre  ", "erreur 102");
        return 0;
    case LectureRepertoire::Lu:
        break;
    }
    Copie_Bornee(Repertoire_Application, sizeof Repertoire_Application, repertoire.c_str());
    return 1;
}

int Lecture_Param_Ini(ParamBlock* p, HWND controleur, const char* repertoire, bool attendre_si_tenu) {
    Constats_Param_Ini = ConstatsLecture{};
    Constats_Circulant_Ini = ConstatsLecture{};
    Circulant_Illisible = false;
    Param_Illisible = AccesLecture{};
    Param_Tenu = AccesLecture{};
    Redemarrage_Lu = false;
    const std::string dir = repertoire;
    Copie_Bornee(p->Repertoire_Maree, sizeof p->Repertoire_Maree, (dir + "\\Traitement\\Maree").c_str());
    Copie_Bornee(p->Repertoire_Appli, sizeof p->Repertoire_Appli, repertoire);
    Copie_Bornee(p->Chemin_Param_Ini, sizeof p->Chemin_Param_Ini, (dir + "\\PARAM.INI").c_str());
    // Constants, whatever becomes of the file: a start on the start values
    // still finds its site files by their names.
    Copie_Bornee(p->Texte_Version, sizeof p->Texte_Version,
                 (std::string("Ver ") + MODE_CONSTRUCTION).c_str());
    Copie_Bornee(p->Nom_Ini_NORVA, sizeof p->Nom_Ini_NORVA, "REGLAGE_RAIL.INI");
    Copie_Bornee(p->Nom_Ini_ARVEL, sizeof p->Nom_Ini_ARVEL, "REGLAGE_BASE.INI");
    Copie_Bornee(p->Nom_Traitement_Ini, sizeof p->Nom_Traitement_Ini, "TRAITEMENT.INI");
    Copie_Bornee(p->Nom_Ini_MORTAN, sizeof p->Nom_Ini_MORTAN, "QUELM_MORTAN.INI");
    Copie_Bornee(p->Nom_Ini_VARDELLE, sizeof p->Nom_Ini_VARDELLE, "QUELM_VARDELLE.INI");
    const std::string ini = p->Chemin_Param_Ini;
    Chemin_Param_Lu = ini;
    const AccesLecture acces = Acces_Lecture(ini);
    if (attendre_si_tenu && Tenu(acces)) {
        // Held for a while by another program: waited for, not taken for
        // unreadable.
        Param_Tenu = acces;
        return 0;
    }
    // The wait, if there was one, is over: a new one would be told.
    Attente_Param_Dite = false;
    Attente_Longue_Dite = false;
    if (acces.acces == AccesFichier::Absent) {
        // Kept by decision: only a station without its settings file asks
        // whether to run on the start values.
        Fichier_Param_Absent(controleur);
        return 0;
    }
    if (acces.acces != AccesFichier::Lisible) {
        // There but unreadable: told as what it is once the language is
        // known; nothing to ask, the station runs on its start values.
        Param_Illisible = acces;
        return 0;
    }
    Heure_Locale(p->Heure_Systeme);
    p->Jour = p->Jour_Precedent = p->Heure_Systeme.wDay;
    p->Mois = p->Heure_Systeme.wMonth;
    p->Annee = p->Heure_Systeme.wYear;
    const LecteurIni lire = Lecteur_Profil(ini, TAILLE_VALEUR_REGLAGE);
    Lit_Reglages_Ini(lire, SourceIni::Param, *p, dir, p->Jour, p->Mois, p->Annee, &Constats_Param_Ini);
    // The reading refused a name whose dated path would not fit: this fits.
    Copie_Bornee(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier,
                 Chemin_Dans(dir, Nom_Date(p->NomFichier_Seul, p->Jour, p->Mois, p->Annee)).c_str());

    // The automatic logon follows only a value the file holds: an absent
    // key or one refused leaves the system's setting as it is.
    if (const Reglage* r = Reglage_Ini("RedemarrageAuto"))
        Redemarrage_Lu = Valeur_Donnee(*r, lire("PARAMETRES", r->cle_ini));

    // Size limit of each trace log (core/trace.h), a setting of the trace
    // module rather than of the parameter record; absent keeps the default,
    // and so does a value refused, named with the file's other keys.
    const std::string taille_traces = Lit_Texte("PARAMETRES", "Taille_Max_Traces_Ko", ini);
    long long ko = TAILLE_TRACES_KO_DEFAUT;
    if (Lit_Entier_Borne(taille_traces, TAILLE_TRACES_KO_MIN, TAILLE_TRACES_KO_MAX, ko) == Lu::Refuse) {
        long long n = 0;
        (Lit_Entier_Fichier(taille_traces, n) ? Constats_Param_Ini.hors_bornes : Constats_Param_Ini.illisibles)
            .push_back("Taille_Max_Traces_Ko");
    }
    Regle_Taille_Max_Traces(static_cast<int32_t>(ko));

    if (p->CircuitCirculant == 1) {
        Copie_Bornee(p->Chemin_Circulant_Ini, sizeof p->Chemin_Circulant_Ini,
                     (dir + "\\CIRCULANT.INI").c_str());
        const std::string circ = p->Chemin_Circulant_Ini;
        Chemin_Circulant_Lu = circ;
        if (!Lisible(circ)) {
            // Not the quit question of a missing PARAM.INI: the station runs
            // on, told, without the circulation whose steps and pressure band
            // it could not read (a band that judges nothing starts none).
            Circulant_Illisible = true;
            p->Circulant_pression_mini = std::numeric_limits<double>::quiet_NaN();
            p->Circulant_pression_maxi = std::numeric_limits<double>::quiet_NaN();
            return 1;
        }
        Lit_Reglages_Ini(Lecteur_Profil(circ, TAILLE_VALEUR_REGLAGE), SourceIni::Circulant, *p, dir, p->Jour, p->Mois, p->Annee,
                         &Constats_Circulant_Ini);
    }
    return 1;
}

void Lecture_Traitement_Ini(ParamBlock* p, const char* repertoire) {
    Fautes_Creation.clear();
    Position_Refusee = false;
    FauteLecture Fautes_Maree_Position;
    Feuilles_Refusees.clear();
    const std::string dir = repertoire;
    const std::string ini = dir + "\\TRAITEMENT.INI";
    if (!Fichier_Existe(repertoire, "TRAITEMENT.INI")) {
        p->Methode_Traitement = 1;
        // Absent, the file says there is no tide model and no start-up
        // sheet; there but unreadable (a folder, held elsewhere), it is told.
        const AccesFichier acces = Acces_Fichier(ini);
        if (acces != AccesFichier::Absent) Fautes_Creation.push_back(Faute_Acces(acces, ini));
        return;
    }
    CreateDirectoryA((dir + "\\traitement").c_str(), nullptr);
    const std::string maree = dir + "\\traitement\\maree";
    if (CreateDirectoryA(maree.c_str(), nullptr)) {
        static const char* const fichiers[] = {"k1.csr3tr", "k2.csr3tr", "m2.csr3tr", "n2.csr3tr",
                                               "o1.csr3tr", "p1.csr3tr", "q1.csr3tr", "s2.csr3tr",
                                               "lndsea.bit", "lndsea.ind", "green.gbav.std"};
        for (const char* nom : fichiers) {
            const std::string source = dir + "\\" + nom;
            // The source goes only once its copy is safely in place.
            if (CopyFileA(source.c_str(), (maree + "\\" + nom).c_str(), FALSE)) {
                DeleteFileA(source.c_str());
            }
        }
    }
    LectureValeurs valeurs = Valeurs_Fichier(ini, true);
    std::vector<std::string> absentes;
    const auto requise = [&](const char* section, const char* cle) {
        if (!valeurs.Presente(section, cle)) absentes.push_back(std::string(section) + "/" + cle);
    };
    // The counts are those of the record's tables: beyond, refused whole
    // rather than cut, and told.
    requise("MODELES", "NB_MODELES");
    p->NB_MODELES = valeurs.Entier("MODELES", "NB_MODELES", 0, 0, 19);
    for (int i = 1; i <= p->NB_MODELES; ++i) {
        const std::string cle = "NOM_" + std::to_string(i);
        // A count that names a model the file does not give: named (the
        // first, no tide, needs no name).
        if (i > 1) requise("MODELES", cle.c_str());
        Lit_Champ(p->Nom_Modele[i], "MODELES", cle.c_str(), ini);
    }
    requise("DEMARRAGE", "AUTO");
    p->AUTO = valeurs.Choix("DEMARRAGE", "AUTO", 0, {0, 1});
    if (p->AUTO == 1) {
        // Asked to load sheets at start-up, a file that names none (no
        // [FEUILLE], an empty name) would drop them without a word.
        requise("FEUILLE", "NB_FEUILLE");
        p->NB_FEUILLE = valeurs.Entier("FEUILLE", "NB_FEUILLE", 0, 0, 9);
        for (int i = 1; i <= p->NB_FEUILLE; ++i) {
            const std::string cle = "FEUILLE_" + std::to_string(i);
            requise("FEUILLE", cle.c_str());
            // A sheet file of the application directory or of a sub-folder;
            // a name that leaves it, or whose path would not fit, is refused
            // and told, and the sheet is not loaded.
            const std::string nom = Lit_Texte_Entier("FEUILLE", cle.c_str(), ini);
            RefusNom refus = Refus_Nom(nom);
            if (refus == RefusNom::Aucun && !nom.empty() && Chemin_Dans(dir, nom).empty())
                refus = RefusNom::Trop_Long;
            if (refus != RefusNom::Aucun) {
                Feuilles_Refusees.push_back(Faute_Nom(ini, cle, nom, refus));
                p->Nom_Feuille[i][0] = '\0';
                continue;
            }
            Copie_Bornee(p->Nom_Feuille[i], sizeof p->Nom_Feuille[i], nom.c_str());
        }
    }
    // The site of the tide computation: a place on the earth, a height
    // between the deepest sea and above the highest summit, a direction.
    const std::size_t refusees_avant = valeurs.Refusees().size();
    p->ORIENTATION_REPERE_NORD = valeurs.Reel("POSITION", "ORIENTATION_REPERE_NORD", 0.0, -360.0, 360.0);
    p->LATITUDE_REFERENCE = valeurs.Reel("POSITION", "LATITUDE_REFERENCE", 0.0, -90.0, 90.0);
    p->LONGITUDE_REFERENCE = valeurs.Reel("POSITION", "LONGITUDE_REFERENCE", 0.0, -360.0, 360.0);
    p->ALTITUDE_REFERENCE = valeurs.Reel("POSITION", "ALTITUDE_REFERENCE", 0.0, -12000.0, 10000.0);
    // Its default, 0, is a place too, and not the site: a tide computed
    // there would be corrected into every reading.
    std::vector<std::string> position(valeurs.Refusees().begin() + refusees_avant, valeurs.Refusees().end());
    // With a tide model to compute, a place not given is no place either.
    if (p->NB_MODELES > 1) {
        for (const char* cle : {"LATITUDE_REFERENCE", "LONGITUDE_REFERENCE"}) {
            if (!valeurs.Presente("POSITION", cle)) position.push_back(std::string("POSITION/") + cle);
        }
    }
    Position_Refusee = !position.empty();
    if (const FauteLecture f = Faute_Cles(MSG_MAREE_POSITION_REFUSEE, ini, position)) Fautes_Maree_Position = f;
    Copie_Bornee(p->Chemin_NomFichier_Traitement, sizeof p->Chemin_NomFichier_Traitement,
                 (dir + "\\").c_str());
    if (const FauteLecture f = valeurs.Faute()) Fautes_Creation.push_back(f);
    if (const FauteLecture f = Faute_Cles(MSG_CLES_ABSENTES, ini, absentes)) Fautes_Creation.push_back(f);
    if (Fautes_Maree_Position) Fautes_Creation.push_back(Fautes_Maree_Position);
}

bool Position_Maree_Refusee() { return Position_Refusee; }

bool Maree_Disponible() {
    return pParam != nullptr && Fichier_Existe(Repertoire_Application, "TRAITEMENT.INI") == 1 &&
           pParam->NB_MODELES > 1 && !Position_Refusee;
}

void Lecture_Wps_Liste(ParamBlock* p, const char* repertoire) {
    const std::string dir = repertoire;
    const std::string wps = dir + "\\WPS_LISTE.INI";
    LectureValeurs liste = Valeurs_Fichier(wps, true);
    p->voie = liste.Entier("POSITION", "voie", 0);
    p->nb_wps_liste = liste.Entier("WPS_LISTE", "nb_wps_liste ", 0, 0, 9);
    Copie_Bornee(p->Liste_WPS[0], sizeof p->Liste_WPS[0], "Default");
    for (int i = 1; i <= p->nb_wps_liste; ++i) {
        const std::string cle = "wps_liste_" + std::to_string(i);
        Lit_Champ(p->Liste_WPS[i], "WPS_LISTE", cle.c_str(), wps);
    }
    const std::string rail = dir + "\\REGLAGE_RAIL.INI";
    LectureValeurs site = Valeurs_Fichier(rail, false);
    // Delay lines 1 to 8: no more rails.
    p->Nombres_Rails = site.Entier("PARAMETRES", "Nombres_Rails", 0, 0, 8);
    Signale(liste.Faute());
    Signale(site.Faute());
}

ClesTrameDisto Cles_Trame_Disto(int type_laser) {
    if (type_laser == 2) return {"DISTO_PRO4A_DATA ", "DISTO_PRO4A_PARITY ", "DISTO_PRO4A_STOP "};
    return {"DISTO_PRO_DATA ", "DISTO_PRO_PARITY ", "DISTO_PRO_STOP "};
}

void Lecture_Reglage_Rail_Serie(ParamBlock* p, const char* repertoire) {
    // Read for a single rail too: without them the meter's port would be
    // opened with 0 data bits and the rail window could never start.
    const std::string rail = std::string(repertoire) + "\\REGLAGE_RAIL.INI";
    const ClesTrameDisto cles = Cles_Trame_Disto(p->Type_Laser);
    LectureValeurs site = Valeurs_Fichier(rail, false);
    // A serial line's framing: 5 to 8 data bits, the platform's five
    // parities (none, odd, even, mark, space) and three stop settings (1,
    // 1.5, 2).  A missing key stays 0 (told with the line, if it fails).
    p->Disto_Data = site.Entier("PARAMETRES", cles.donnees, 0, 5, 8);
    p->Disto_Parity = site.Entier("PARAMETRES", cles.parite, 0, 0, 4);
    p->Disto_Stop = site.Entier("PARAMETRES", cles.arret, 0, 0, 2);
    Signale(site.Faute());
}
