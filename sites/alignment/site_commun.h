// What the two alignment-site windows (target positioning and rail
// adjustment) do alike: the module they load from, the site file and its
// result file, the scroll bars, the laser link's start and stop, the sensor
// lists, the recording start and stop, the sensor names of a rack, the popup
// menu; and the debug windows' procedure and boxes.  Each window keeps what
// differs (texts, coordinates, fields) in its own files.
#pragma once
#include <windows.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/profil_ini.h"
#include "sites/alignment/procedure_site.h"
#include "sites/alignment/reglage_base.h"
#include "views/common/dessin.h"

struct PortComContext;

namespace alignement {

// The state both site windows keep: the laser link, the sensor lists, the
// scroll bars, the mouse, the validation and end buttons' zones, the
// workspace reservation.
struct EtatSite {
    PortComContext* liaison = nullptr;  // the laser link, null when none is open
    ListesCapteurs listes;              // null lists while the window has none
    HWND barre_tableau = nullptr;
    HWND barre_reseau_1 = nullptr;
    HWND barre_reseau_2 = nullptr;
    POINT souris = {0, 0};
    RECT zone_validation = {555, 350, 665, 373};
    RECT zone_fin = {705, 350, 780, 370};
    bool tampon_reserve = false;  // this window holds a reservation of the workspace
};

// The device context one event's drawings share: taken at the first drawing
// and given back when the event is done.
class DcEvenement {
  public:
    explicit DcEvenement(HWND h) : h_(h) {}
    ~DcEvenement() {
        if (dc_) ReleaseDC(h_, dc_);
    }
    DcEvenement(const DcEvenement&) = delete;
    DcEvenement& operator=(const DcEvenement&) = delete;
    HDC operator()() {
        if (!dc_) dc_ = GetDC(h_);
        return dc_;
    }

  private:
    HWND h_;
    HDC dc_ = nullptr;
};

// A click zone of a window, by its name for the procedure.
template <typename Zone>
struct ZoneClic {
    const RECT& rect;
    Zone nom;
};
// The zones of `table` a point lies in.
template <typename Zone, std::size_t N>
Zones<Zone> Zones_Du_Point(const ZoneClic<Zone> (&table)[N], int x, int y) {
    Zones<Zone> z;
    for (const ZoneClic<Zone>& e : table)
        if (Dans(e.rect, x, y)) z.Ajoute(e.nom);
    return z;
}

// The instance the windows create their controls and load their strings with.
HINSTANCE Module();
// Saves the state file when the installation asks for it.
void Ecrit_Etat();

// --- The site file ---------------------------------------------------------------------
// The site files are read through the profile functions (Lecteur_Profil)
// with values of at most 127 characters.
constexpr std::size_t TAILLE_VALEUR_SITE = 128;
// Keeps the name of the site's result file (key `fichier` of the site file
// `ini`, a full path) and its path in the application folder or one of its
// sub-folders.  A name that leaves the folder, cannot be a file name or makes
// a path too long is refused and told without waiting; the path is then the
// folder alone, where nothing can be written (each write tells it).
void Retient_Fichier_Site(const std::string& ini);

// --- Creation and destruction --------------------------------------------------------
// Allocates and empties the list of each type; false when one could not be
// allocated.
bool Cree_Listes(ListesCapteurs& listes, std::initializer_list<int> types);
// Frees every list and clears its pointer.
void Libere_Listes(ListesCapteurs& listes);
// Puts every sensor of the installation whose type is one of `types` in the
// list of its type.
void Remplit_Listes(ListesCapteurs& listes, std::initializer_list<int> types);

// The sensor-table scroll bar (range 0..fin_tableau) and the two network
// bars of `etat`, the network bars starting at network 1.
void Cree_Barres(HWND h, int fin_tableau, EtatSite& etat);

// With the laser link open: its start-up sequence asked of the line's thread
// (the window does not wait for it) and the phase timer.  False when no link
// is open.
bool Demarre_Liaison(HWND h, PortComContext* liaison);
// The results of the exchanges that ended (the line posts WM_REPONSE_DISTO
// at each; the phase tick takes what a lost message left): each reading's
// value to `lecture`, in order.
void Prend_Reponses_Disto(PortComContext* liaison, const std::function<void(double)>& lecture);
// The window's timers stopped and its laser link closed (the pointer
// cleared).
void Arrete_Liaison(HWND h, PortComContext*& liaison);

// --- Recording and sensors -----------------------------------------------------------
// The group view's recording start (true) or stop (false) as the site
// windows copy it, which nothing sends them: periods and counters, the daily
// file closed on a stop, every rack's sums cleared and written back, then the
// window's recording switch redrawn by `interrupteur`.
void Depart_Arret_Enregistrement(HWND h, bool depart, void (*interrupteur)(HWND, HDC));
// The names and converted values of the sensors wired to `rack`, from the rack.
void Noms_Capteurs(int rack);

// --- Result file -----------------------------------------------------------------------
enum class EcritureSite { Correcte, Ouverture_Ratee, Ecriture_Ratee };
// Appends the pieces to the file at `chemin` (created when missing, an
// incomplete last line dropped), traced under `source`/`ligne`; a block not
// written whole is cut back from the file.  `erreur`, when given, receives
// what the system said of a failure.
EcritureSite Ajoute_Fichier_Site(const char* chemin, const std::vector<std::string>& bloc,
                                 const char* source, int ligne, unsigned long* erreur = nullptr);
// The text of a failure: what failed, the file's full path and what the system
// said (`code`).
std::string Texte_Echec_Fichier_Site(EcritureSite e, const char* chemin, unsigned long code);
// A block that fails while the box of an earlier failure waits for the
// operator: told without a box (erreur.log and the notice window), so that
// no save is lost unsaid.
void Avis_Bloc_Non_Ecrit(EcritureSite e, const char* chemin, unsigned long code);

// --- Navigation --------------------------------------------------------------------------
// The window's command ids of its popup menu.
struct IdsMenuSite {
    int minimise;
    int minimise_tout;
    int vers_controle;
    int vers_groupe;
    int quitter;
};
// The popup menu at the right click `l`: the alarm box is closed and kept
// away while the menu is up.
void Menu_Site(HWND h, LPARAM l, const IdsMenuSite& ids);

// --- Debug windows -----------------------------------------------------------------------
// The procedure of a debug window: repainted every 3 seconds by timer
// `minuterie`; `fenetre` is cleared when it is this window that goes.
LRESULT Procedure_Debug(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR minuterie, HWND& fenetre,
                        void (*peint)(HWND));
// The light blue background of the whole client area.
void Fond_Debug(HWND h, HDC dc);
// A label in its pale box; `place` is the width the text may take.
void Libelle_Debug(HWND h, HDC dc, const RECT& boite, const char* texte, int place);
// A value box: the value when there is a record, else the box alone.
void Valeur_Debug(HWND h, HDC dc, const RECT& boite, bool montre, double v, int decimales,
                  COLORREF fond, COLORREF encre);
// The colours of the debug boxes.
constexpr COLORREF DEBUG_AMBRE = 0x18BAF0;

}  // namespace alignement
