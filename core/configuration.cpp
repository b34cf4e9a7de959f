#include "core/configuration.h"
#include "core/messages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/avis.h"
#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/heure_systeme.h"
#include "core/langue.h"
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
int Lit_Entier(const char* section, const char* cle, const std::string& fichier) {
    return std::atoi(Lit_Texte(section, cle, fichier).c_str());
}
double Lit_Reel(const char* section, const char* cle, const std::string& fichier) {
    return std::atof(Lit_Texte(section, cle, fichier).c_str());
}
// The settings table's reading through the profile functions.  The buffer
// is wider than any field so that a value cut to its field can be told.
constexpr int TAILLE_VALEUR_REGLAGE = 1024;

template <std::size_t N>
void Lit_Champ(char (&champ)[N], const char* section, const char* cle, const std::string& fichier) {
    Copie_Bornee(champ, N, Lit_Texte(section, cle, fichier).c_str());
}

// A required file must open for reading and writing with no sharing: a
// read-only file or one in use elsewhere counts as missing.
bool Ouvre_Exclusif(const std::string& chemin) {
    // Windows refuses write access to a read-only file; checked here too so
    // that it holds whoever runs the program (Wine lets root open it).
    const DWORD attributs = GetFileAttributesA(chemin.c_str());
    if (attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_READONLY)) return false;
    HANDLE h = CreateFileA(chemin.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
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
ConstatsLecture Constats_Circulant_Ini;
std::string Chemin_Param_Lu;
std::string Chemin_Circulant_Lu;

}  // namespace

void Signale_Lecture_Configuration(HWND) {
    std::string texte;
    const auto ajoute = [&texte](const ConstatsLecture& c, const std::string& chemin) {
        if (c.vide()) return;
        if (!texte.empty()) texte += "\n";
        texte += chemin + "\n" +
                 Texte_Constats(c, Texte_Programme(MSG_VALEUR_ILLISIBLE),
                                Texte_Programme(MSG_VALEUR_TROP_LONGUE),
                                Texte_Programme(MSG_VALEUR_HORS_LIMITES),
                                Texte_Programme(MSG_CIRCULANT_BANDE_REFUSEE));
    };
    ajoute(Constats_Param_Ini, Chemin_Param_Lu);
    ajoute(Constats_Circulant_Ini, Chemin_Circulant_Lu);
    Constats_Param_Ini = ConstatsLecture{};
    Constats_Circulant_Ini = ConstatsLecture{};
    if (texte.empty()) return;
    Avis(texte, Texte_Programme(MSG_AVERTISSEMENT));
}

int Fichier_Existe(const char* repertoire, const char* nom) {
    return Ouvre_Exclusif(Chemin(repertoire, nom)) ? 1 : 0;
}

int Fichier_Present(const char* repertoire, const char* nom) {
    const DWORD a = GetFileAttributesA(Chemin(repertoire, nom).c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int Lecture_Repertoire_Registre(HWND, const char* nom_cle) {
    Repertoire_Application[0] = '\0';
    HKEY cle;
    DWORD disposition;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, nom_cle, 0, nullptr, REG_OPTION_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &cle, &disposition) == ERROR_SUCCESS) {
        RegSetValueExA(cle, "Répertoire", 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(REPERTOIRE_DEFAUT),
                       static_cast<DWORD>(std::strlen(REPERTOIRE_DEFAUT) + 1));
        RegCloseKey(cle);
    }
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, nom_cle, 0, KEY_READ, &cle) != ERROR_SUCCESS) {
        Erreur_Registre(nom_cle, " clé absente  ", "erreur 100");
        return 0;
    }
    DWORD longueur_max = 0;
    RegQueryInfoKeyA(cle, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     &longueur_max, nullptr, nullptr);
    char nom[256];
    DWORD taille_nom = sizeof nom;
    DWORD type = 0;
    char donnees[sizeof Repertoire_Application + 1] = "";
    DWORD taille = sizeof donnees;
    LONG r = RegEnumValueA(cle, 0, nom, &taille_nom, nullptr, &type,
                           reinterpret_cast<BYTE*>(donnees), &taille);
    RegCloseKey(cle);
    if (r == ERROR_NO_MORE_ITEMS) {
        Erreur_Registre(nom_cle, " clé vide  ", "erreur 101");
        return 0;
    }
    // A directory that does not fit the record's paths is refused rather than
    // truncated: a cut path would silently point elsewhere.
    donnees[sizeof donnees - 1] = '\0';
    if (r != ERROR_SUCCESS || type != REG_SZ ||
        std::strlen(donnees) > static_cast<std::size_t>(LONGUEUR_MAX_REPERTOIRE)) {
        Erreur_Registre(nom_cle, " mauvaise clé de registre  ", "erreur 102");
        return 0;
    }
    Copie_Bornee(Repertoire_Application, sizeof Repertoire_Application, donnees);
    return 1;
}

int Lecture_Param_Ini(ParamBlock* p, HWND controleur, const char* repertoire) {
    Constats_Param_Ini = ConstatsLecture{};
    Constats_Circulant_Ini = ConstatsLecture{};
    const std::string dir = repertoire;
    Copie_Bornee(p->Repertoire_Maree, sizeof p->Repertoire_Maree, (dir + "\\Traitement\\Maree").c_str());
    Copie_Bornee(p->Repertoire_Appli, sizeof p->Repertoire_Appli, repertoire);
    Copie_Bornee(p->Chemin_Param_Ini, sizeof p->Chemin_Param_Ini, (dir + "\\PARAM.INI").c_str());
    const std::string ini = p->Chemin_Param_Ini;
    Chemin_Param_Lu = ini;
    if (!Ouvre_Exclusif(ini)) {
        Fichier_Param_Absent(controleur);
        return 0;
    }
    Heure_Locale(p->Heure_Systeme);
    p->Jour = p->Jour_Precedent = p->Heure_Systeme.wDay;
    p->Mois = p->Heure_Systeme.wMonth;
    p->Annee = p->Heure_Systeme.wYear;
    Lit_Reglages_Ini(Lecteur_Profil(ini, TAILLE_VALEUR_REGLAGE), SourceIni::Param, *p, dir, p->Jour, p->Mois, p->Annee,
                     &Constats_Param_Ini);
    Copie_Bornee(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier,
                 (dir + "\\" + Nom_Date(p->NomFichier_Seul, p->Jour, p->Mois, p->Annee)).c_str());

    Copie_Bornee(p->Texte_Version, sizeof p->Texte_Version,
                 (std::string("Ver ") + MODE_CONSTRUCTION).c_str());
    Copie_Bornee(p->Nom_Ini_NORVA, sizeof p->Nom_Ini_NORVA, "REGLAGE_RAIL.INI");
    Copie_Bornee(p->Nom_Ini_ARVEL, sizeof p->Nom_Ini_ARVEL, "REGLAGE_BASE.INI");
    Copie_Bornee(p->Nom_Traitement_Ini, sizeof p->Nom_Traitement_Ini, "TRAITEMENT.INI");
    Copie_Bornee(p->Nom_Ini_MORTAN, sizeof p->Nom_Ini_MORTAN, "QUELM_MORTAN.INI");
    Copie_Bornee(p->Nom_Ini_VARDELLE, sizeof p->Nom_Ini_VARDELLE, "QUELM_VARDELLE.INI");

    // Size limit of each trace log (core/trace.h), a setting of the trace
    // module rather than of the parameter record; absent or out of range keeps
    // the default.
    Regle_Taille_Max_Traces(Lit_Entier("PARAMETRES", "Taille_Max_Traces_Ko", ini));

    if (p->CircuitCirculant == 1) {
        Copie_Bornee(p->Chemin_Circulant_Ini, sizeof p->Chemin_Circulant_Ini,
                     (dir + "\\CIRCULANT.INI").c_str());
        const std::string circ = p->Chemin_Circulant_Ini;
        Chemin_Circulant_Lu = circ;
        if (!Ouvre_Exclusif(circ)) {
            Fichier_Param_Absent(controleur);
            return 0;
        }
        Lit_Reglages_Ini(Lecteur_Profil(circ, TAILLE_VALEUR_REGLAGE), SourceIni::Circulant, *p, dir, p->Jour, p->Mois, p->Annee,
                         &Constats_Circulant_Ini);
    }
    return 1;
}

void Lecture_Traitement_Ini(ParamBlock* p, const char* repertoire) {
    if (!Fichier_Existe(repertoire, "TRAITEMENT.INI")) {
        p->Methode_Traitement = 1;
        return;
    }
    const std::string dir = repertoire;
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
    const std::string ini = dir + "\\TRAITEMENT.INI";
    p->NB_MODELES = Lit_Entier("MODELES", "NB_MODELES", ini);
    const int nb_modeles = p->NB_MODELES < 0 ? 0 : (p->NB_MODELES > 19 ? 19 : p->NB_MODELES);
    for (int i = 1; i <= nb_modeles; ++i) {
        const std::string cle = "NOM_" + std::to_string(i);
        Lit_Champ(p->Nom_Modele[i], "MODELES", cle.c_str(), ini);
    }
    p->AUTO = Lit_Entier("DEMARRAGE", "AUTO", ini);
    if (p->AUTO == 1) {
        p->NB_FEUILLE = Lit_Entier("FEUILLE", "NB_FEUILLE", ini);
        const int nb = p->NB_FEUILLE < 0 ? 0 : (p->NB_FEUILLE > 9 ? 9 : p->NB_FEUILLE);
        for (int i = 1; i <= nb; ++i) {
            const std::string cle = "FEUILLE_" + std::to_string(i);
            // A sheet file of the application directory, named, not a path:
            // its results file is written beside the daily file.
            Copie_Bornee(p->Nom_Feuille[i], sizeof p->Nom_Feuille[i],
                         Nom_Seul(Lit_Texte("FEUILLE", cle.c_str(), ini)).c_str());
        }
    }
    p->ORIENTATION_REPERE_NORD = Lit_Reel("POSITION", "ORIENTATION_REPERE_NORD", ini);
    p->LATITUDE_REFERENCE = Lit_Reel("POSITION", "LATITUDE_REFERENCE", ini);
    p->LONGITUDE_REFERENCE = Lit_Reel("POSITION", "LONGITUDE_REFERENCE", ini);
    p->ALTITUDE_REFERENCE = Lit_Reel("POSITION", "ALTITUDE_REFERENCE", ini);
    Copie_Bornee(p->Chemin_NomFichier_Traitement, sizeof p->Chemin_NomFichier_Traitement,
                 (dir + "\\").c_str());
}

void Lecture_Wps_Liste(ParamBlock* p, const char* repertoire) {
    const std::string dir = repertoire;
    const std::string wps = dir + "\\WPS_LISTE.INI";
    p->voie = Lit_Entier("POSITION", "voie", wps);
    p->nb_wps_liste = Lit_Entier("WPS_LISTE", "nb_wps_liste ", wps);
    Copie_Bornee(p->Liste_WPS[0], sizeof p->Liste_WPS[0], "Default");
    const int nb = p->nb_wps_liste < 0 ? 0 : (p->nb_wps_liste > 9 ? 9 : p->nb_wps_liste);
    for (int i = 1; i <= nb; ++i) {
        const std::string cle = "wps_liste_" + std::to_string(i);
        Lit_Champ(p->Liste_WPS[i], "WPS_LISTE", cle.c_str(), wps);
    }
    p->Nombres_Rails = Lit_Entier("PARAMETRES", "Nombres_Rails", dir + "\\REGLAGE_RAIL.INI");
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
    p->Disto_Data = Lit_Entier("PARAMETRES", cles.donnees, rail);
    p->Disto_Parity = Lit_Entier("PARAMETRES", cles.parite, rail);
    p->Disto_Stop = Lit_Entier("PARAMETRES", cles.arret, rail);
}
