#include "recording/acces_base.h"

#include <oleauto.h>

#include <cstring>
#include <mutex>

#include "recording/colonnes_base.h"
#include "recording/interfaces_ado.h"

namespace {

std::mutex Verrou_Delais;
DelaisLienBase Delais_Courants;

bool Reussi(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

// Under Wine the driver manager is unixODBC, which shows no dialog and reads
// Unix paths.
bool Sous_Wine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

SQLUSMALLINT Mode_Completion(HWND invite) {
    return Dialogue_Pilote_Possible(invite) ? SQL_DRIVER_COMPLETE : SQL_DRIVER_NOPROMPT;
}

void Libere_Odbc(SQLHSTMT& stmt, SQLHDBC& dbc, SQLHENV& env, bool connecte) {
    if (stmt != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    if (connecte && dbc != SQL_NULL_HDBC) SQLDisconnect(dbc);
    if (dbc != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    if (env != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, env);
    stmt = SQL_NULL_HSTMT;
    dbc = SQL_NULL_HDBC;
    env = SQL_NULL_HENV;
}

// The time-outs of a connection: its login and its other requests.  A driver
// that does not keep one answers so, which changes nothing: the link's thread
// bounds it anyway.
void Delais_Connexion(SQLHDBC dbc, const DelaisLienBase& d) {
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(d.connexion)), 0);
    SQLSetConnectAttr(dbc, SQL_ATTR_CONNECTION_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(d.connexion)), 0);
}

// A statement handle with its query time-out.
bool Nouvelle_Instruction(SQLHDBC dbc, SQLHSTMT* stmt, const DelaisLienBase& d) {
    *stmt = SQL_NULL_HSTMT;
    if (!Reussi(SQLAllocHandle(SQL_HANDLE_STMT, dbc, stmt))) {
        *stmt = SQL_NULL_HSTMT;
        return false;
    }
    SQLSetStmtAttr(*stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(d.requete)),
                   0);
    return true;
}

SQLRETURN Execute_Direct(LienOdbc* lien, const std::string& texte) {
    if (lien == nullptr || lien->hstmt == SQL_NULL_HSTMT) return SQL_ERROR;
    std::vector<SQLCHAR> tampon(texte.begin(), texte.end());
    tampon.push_back(0);
    return SQLExecDirect(lien->hstmt, tampon.data(), SQL_NTS);
}

// A failure that means the server is gone, not that the statement is wrong.
bool Connexion_Perdue(LienOdbc* lien) {
    SQLUINTEGER morte = SQL_CD_FALSE;
    if (Reussi(SQLGetConnectAttr(lien->hdbc, SQL_ATTR_CONNECTION_DEAD, &morte, 0, nullptr)) &&
        morte == SQL_CD_TRUE) {
        return true;
    }
    SQLCHAR etat[6] = {0};
    SQLINTEGER natif = 0;
    SQLCHAR message[512];
    SQLSMALLINT longueur = 0;
    if (lien->hstmt != SQL_NULL_HSTMT &&
        Reussi(SQLGetDiagRec(SQL_HANDLE_STMT, lien->hstmt, 1, etat, &natif, message, sizeof message,
                             &longueur))) {
        // 08: connection exception; 57P: the server shut down or restarted;
        // HYT: a time-out, which leaves the connection in an unknown state.
        return (etat[0] == '0' && etat[1] == '8') || std::strncmp(reinterpret_cast<char*>(etat), "57P", 3) == 0 ||
               std::strncmp(reinterpret_cast<char*>(etat), "HYT", 3) == 0;
    }
    return false;
}

// Makes the connection again with `chaine`, without a prompt.
bool Reconnecte(LienOdbc* lien, const std::string& chaine) {
    if (lien == nullptr || lien->hdbc == SQL_NULL_HDBC || chaine.empty()) return false;
    if (lien->hstmt != SQL_NULL_HSTMT) {
        SQLFreeHandle(SQL_HANDLE_STMT, lien->hstmt);
        lien->hstmt = SQL_NULL_HSTMT;
    }
    SQLDisconnect(lien->hdbc);
    const DelaisLienBase d = Delais_Base();
    Delais_Connexion(lien->hdbc, d);
    std::vector<SQLCHAR> texte(chaine.begin(), chaine.end());
    texte.push_back(0);
    SQLSMALLINT longueur = 0;
    const SQLRETURN r = SQLDriverConnect(lien->hdbc, nullptr, texte.data(), SQL_NTS, nullptr, 0, &longueur,
                                         SQL_DRIVER_NOPROMPT);
    SecureZeroMemory(texte.data(), texte.size());
    if (!Reussi(r)) return false;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!Nouvelle_Instruction(lien->hdbc, &stmt, d)) {
        SQLDisconnect(lien->hdbc);
        return false;
    }
    lien->hstmt = stmt;
    return true;
}

// ---------------------------------------------------------------------------
// ADO

// The last ADO error.  A thread given up may fail at any time, even once
// the program's end has begun destroying what it made: these live on.
std::mutex& Verrou_Erreur_Ado() {
    static auto* verrou = new std::mutex;
    return *verrou;
}
std::string& Erreur_Ado() {
    static auto* texte = new std::string;
    return *texte;
}

BSTR Vers_Bstr(const char* texte) {
    const int n = MultiByteToWideChar(CP_ACP, 0, texte, -1, nullptr, 0);
    BSTR b = SysAllocStringLen(nullptr, n > 0 ? n - 1 : 0);
    if (b != nullptr && n > 0) MultiByteToWideChar(CP_ACP, 0, texte, -1, b, n);
    return b;
}

void Libere_Bstr_Secret(BSTR b) {
    if (b == nullptr) return;
    SecureZeroMemory(b, SysStringByteLen(b));
    SysFreeString(b);
}

// Description of the error the failed call raised.
std::string Description_Erreur(HRESULT hr) {
    std::string texte;
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) == S_OK && info != nullptr) {
        BSTR description = nullptr;
        if (SUCCEEDED(info->GetDescription(&description)) && description != nullptr) {
            const int n = WideCharToMultiByte(CP_ACP, 0, description, -1, nullptr, 0, nullptr, nullptr);
            if (n > 1) {
                texte.resize(static_cast<std::size_t>(n));
                WideCharToMultiByte(CP_ACP, 0, description, -1, &texte[0], n, nullptr, nullptr);
                texte.resize(static_cast<std::size_t>(n - 1));
            }
            SysFreeString(description);
        }
        info->Release();
    }
    char code[32];
    wsprintfA(code, " (0x%08lX)", static_cast<unsigned long>(hr));
    return texte + code;
}

// The provider is not to show its dialog, wherever the connection string
// would have it prompt: Properties("Prompt") = adPromptNever, as ADO has it
// set before Open.  An ADO without the collection (Wine's) or a provider
// without the property has no dialog to show.
void Sans_Invite(IConnexionAdo* c) {
    IProprietesAdo* proprietes = nullptr;
    if (FAILED(c->get_Properties(&proprietes)) || proprietes == nullptr) {
        SetErrorInfo(0, nullptr);
        return;
    }
    VARIANT nom;
    VariantInit(&nom);
    V_VT(&nom) = VT_BSTR;
    V_BSTR(&nom) = SysAllocString(L"Prompt");
    IProprieteAdo* invite = nullptr;
    if (SUCCEEDED(proprietes->get_Item(nom, &invite)) && invite != nullptr) {
        VARIANT valeur;
        VariantInit(&valeur);
        V_VT(&valeur) = VT_I4;
        V_I4(&valeur) = adPromptNever;
        invite->put_Value(valeur);
        invite->Release();
    }
    // What the collection raised on the way is not the error of a later call.
    SetErrorInfo(0, nullptr);
    VariantClear(&nom);
    proprietes->Release();
}

// The data source beneath an open connection when it is Wine's provider for
// ODBC, whose ADO keeps it (see ConnexionAdo::Termine_Source); null
// otherwise, and elsewhere than under Wine.
IUnknown* Source_Gardee(IConnexionAdo* c) {
    if (!Sous_Wine()) return nullptr;
    IConstructionConnexionAdo* construction = nullptr;
    if (FAILED(c->QueryInterface(IID_Construction_Connexion_Ado, reinterpret_cast<void**>(&construction))) ||
        construction == nullptr)
        return nullptr;
    IUnknown* session = nullptr;
    construction->get_Session(&session);
    construction->Release();
    if (session == nullptr) return nullptr;
    ISourceSessionOleDb* de_la_session = nullptr;
    session->QueryInterface(IID_Source_Session_OleDb, reinterpret_cast<void**>(&de_la_session));
    session->Release();
    if (de_la_session == nullptr) return nullptr;
    IUnknown* source = nullptr;
    de_la_session->GetDataSource(IID_IUnknown, &source);
    de_la_session->Release();
    if (source == nullptr) return nullptr;
    IPersist* persistante = nullptr;
    CLSID classe{};
    const bool odbc = SUCCEEDED(source->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&persistante))) &&
                      persistante != nullptr && SUCCEEDED(persistante->GetClassID(&classe)) &&
                      IsEqualCLSID(classe, CLSID_Fournisseur_Odbc);
    if (persistante != nullptr) persistante->Release();
    if (!odbc) {
        source->Release();
        return nullptr;
    }
    return source;
}

// The first column of the first row of `r`; -1 when it has no row.
long Premier_Nombre(IRecordsetAdo* r) {
    VARIANT_BOOL fin = VARIANT_TRUE;
    if (FAILED(r->get_EOF(&fin)) || fin != VARIANT_FALSE) return -1;
    IChampsAdo* champs = nullptr;
    if (FAILED(r->get_Fields(&champs)) || champs == nullptr) return -1;
    VARIANT index;
    VariantInit(&index);
    V_VT(&index) = VT_I4;
    V_I4(&index) = 0;
    long nombre = -1;
    IChampAdo* champ = nullptr;
    if (SUCCEEDED(champs->get_Item(index, &champ)) && champ != nullptr) {
        VARIANT valeur;
        VariantInit(&valeur);
        if (SUCCEEDED(champ->get_Value(&valeur)) && SUCCEEDED(VariantChangeType(&valeur, &valeur, 0, VT_I4)))
            nombre = V_I4(&valeur);
        VariantClear(&valeur);
        champ->Release();
    }
    champs->Release();
    return nombre;
}


}  // namespace

DelaisLienBase Delais_Base() {
    std::lock_guard<std::mutex> v(Verrou_Delais);
    return Delais_Courants;
}

void Regle_Delais_Base(const DelaisLienBase& d) {
    std::lock_guard<std::mutex> v(Verrou_Delais);
    Delais_Courants = d;
}

void Efface_Secret(std::string& texte) {
    if (!texte.empty()) SecureZeroMemory(&texte[0], texte.size());
    texte.clear();
}

// ---------------------------------------------------------------------------
// ODBC

bool Dialogue_Pilote_Possible(HWND invite) { return invite != nullptr && !Sous_Wine(); }

std::string Chemin_Pour_Pilote(const std::string& chemin) {
    if (!Sous_Wine()) return chemin;
    using Vers_Unix = char*(CDECL*)(LPCWSTR);
    HMODULE k32 = GetModuleHandleA("kernel32.dll");
    auto vers_unix = k32 != nullptr
                         ? reinterpret_cast<Vers_Unix>(
                               reinterpret_cast<void*>(GetProcAddress(k32, "wine_get_unix_file_name")))
                         : nullptr;
    if (vers_unix == nullptr) return chemin;
    std::vector<wchar_t> large(chemin.size() + 1);
    MultiByteToWideChar(CP_ACP, 0, chemin.c_str(), -1, large.data(), static_cast<int>(large.size()));
    char* unix = vers_unix(large.data());
    if (unix == nullptr) return chemin;
    std::string resultat(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return resultat;
}

std::string Chemin_Du_Pilote(const std::string& chemin) {
    if (chemin.empty() || chemin[0] != '/' || chemin.compare(0, 2, "//") == 0) return chemin;
    using Vers_Dos = WCHAR*(CDECL*)(LPCSTR);
    HMODULE k32 = GetModuleHandleA("kernel32.dll");
    const auto vers_dos = k32 != nullptr ? reinterpret_cast<Vers_Dos>(reinterpret_cast<void*>(
                                               GetProcAddress(k32, "wine_get_dos_file_name")))
                                         : nullptr;
    WCHAR* dos = vers_dos != nullptr ? vers_dos(chemin.c_str()) : nullptr;
    if (dos == nullptr) return chemin;
    const int n = WideCharToMultiByte(CP_ACP, 0, dos, -1, nullptr, 0, nullptr, nullptr);
    std::string resultat(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, dos, -1, resultat.data(), n, nullptr, nullptr);
    HeapFree(GetProcessHeap(), 0, dos);
    if (n <= 0) return chemin;
    resultat.resize(static_cast<std::size_t>(n) - 1);
    return resultat;
}

int Connexion_ODBC_Chaine(HWND invite, LienOdbc* lien, const std::string& chaine, std::string* completee) {
    if (lien == nullptr) return -1;
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!Reussi(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return -1;
    if (!Reussi(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
        Libere_Odbc(stmt, dbc, env, false);
        return -2;
    }
    if (!Reussi(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        Libere_Odbc(stmt, dbc, env, false);
        return -3;
    }
    const DelaisLienBase d = Delais_Base();
    Delais_Connexion(dbc, d);
    const SQLUSMALLINT mode = Mode_Completion(invite);
    std::vector<SQLCHAR> entree(chaine.begin(), chaine.end());
    entree.push_back(0);
    SQLCHAR complete[1024] = {0};
    SQLSMALLINT longueur = 0;
    const SQLRETURN r = SQLDriverConnect(dbc, mode == SQL_DRIVER_NOPROMPT ? nullptr : invite, entree.data(),
                                         SQL_NTS, complete, sizeof complete, &longueur, mode);
    SecureZeroMemory(entree.data(), entree.size());
    if (!Reussi(r)) {
        SecureZeroMemory(complete, sizeof complete);
        Libere_Odbc(stmt, dbc, env, false);
        return -4;
    }
    if (completee != nullptr) {
        Efface_Secret(*completee);
        if (longueur > 0 && longueur < static_cast<SQLSMALLINT>(sizeof complete))
            completee->assign(reinterpret_cast<char*>(complete), static_cast<std::size_t>(longueur));
        else
            *completee = chaine;
    }
    SecureZeroMemory(complete, sizeof complete);
    if (!Nouvelle_Instruction(dbc, &stmt, d)) {
        Libere_Odbc(stmt, dbc, env, true);
        if (completee != nullptr) Efface_Secret(*completee);
        return -5;
    }
    lien->hdbc = dbc;
    lien->hstmt = stmt;
    lien->henv = env;
    return 0;
}

int Deconnexion_ODBC(LienOdbc* lien) {
    if (lien != nullptr) Libere_Odbc(lien->hstmt, lien->hdbc, lien->henv, true);
    return 0;
}

namespace {

// The row's calls on an ODBC connection.
class LigneOdbc : public ExecuteurLigne {
public:
    LigneOdbc(LienOdbc* lien, const std::string& reprise, const AvantAppel& avant)
        : lien_(lien), reprise_(reprise), avant_(avant) {}
    IssueAppel Execute(const std::string& texte) override {
        Avant(GenreAppel::Requete);
        if (Reussi(Execute_Direct(lien_, texte))) return IssueAppel::Faite;
        return Connexion_Perdue(lien_) ? IssueAppel::Incertaine : IssueAppel::Refusee;
    }
    long Compte(const std::string& texte) override {
        Avant(GenreAppel::Requete);
        if (!Reussi(Execute_Direct(lien_, texte))) return COMPTE_ECHEC;
        SQLBIGINT n = -1;
        SQLLEN indicateur = 0;
        long compte = COMPTE_SANS_REPONSE;
        if (Reussi(SQLFetch(lien_->hstmt)) &&
            Reussi(SQLGetData(lien_->hstmt, 1, SQL_C_SBIGINT, &n, sizeof n, &indicateur)) &&
            indicateur != SQL_NULL_DATA && n >= 0)
            compte = static_cast<long>(n);
        SQLFreeStmt(lien_->hstmt, SQL_CLOSE);
        return compte;
    }
    // A statement that touches no row answers SQL_NO_DATA: it ran.
    Touchees Touche(const std::string& texte) override {
        Avant(GenreAppel::Requete);
        Touchees t;
        const SQLRETURN r = Execute_Direct(lien_, texte);
        if (r == SQL_NO_DATA) {
            t.faite = true;
            t.lignes = 0;
        } else if (Reussi(r)) {
            t.faite = true;
            SQLLEN n = -1;
            if (Reussi(SQLRowCount(lien_->hstmt, &n)) && n >= 0) t.lignes = static_cast<long>(n);
        }
        SQLFreeStmt(lien_->hstmt, SQL_CLOSE);
        return t;
    }
    bool Reprend() override {
        Avant(GenreAppel::Connexion);
        return Reconnecte(lien_, reprise_);
    }

private:
    void Avant(GenreAppel g) {
        if (avant_) avant_(g);
    }
    LienOdbc* lien_;
    const std::string& reprise_;
    const AvantAppel& avant_;
};

}  // namespace

IssueInstruction Ecrit_Ligne_ODBC(LienOdbc* lien, const std::string& ligne, const VerificationLigne& verification,
                                  const std::string& reprise, const AvantAppel& avant,
                                  const std::function<bool()>& abandon) {
    if (lien == nullptr || lien->hdbc == SQL_NULL_HDBC || lien->hstmt == SQL_NULL_HSTMT)
        return IssueInstruction::Perdue;
    LigneOdbc executeur(lien, reprise, avant);
    return Ecrit_Ligne_Base(executeur, ligne, verification, abandon);
}

int Execute_Sequence_ODBC(LienOdbc* lien, const std::vector<std::string>& instructions, const std::string& cle,
                          const std::string& index, bool* perdue, const AvantAppel& avant) {
    if (perdue != nullptr) *perdue = false;
    const auto echec = [&] {
        if (perdue != nullptr && lien != nullptr && lien->hdbc != SQL_NULL_HDBC) *perdue = Connexion_Perdue(lien);
        return -1;
    };
    if (lien == nullptr || lien->hstmt == SQL_NULL_HSTMT) {
        if (perdue != nullptr) *perdue = true;
        return -1;
    }
    const auto execute = [&](const std::string& texte) {
        if (avant) avant(GenreAppel::Requete);
        return Reussi(Execute_Direct(lien, texte));
    };
    for (const std::string& texte : instructions)
        if (!execute(texte)) return echec();
    if (cle.empty()) return 0;
    if (execute(cle)) return 0;
    return execute(index) ? 0 : echec();
}

// ---------------------------------------------------------------------------
// ADO

std::string Chaine_Ado_Sans_Reserve(const std::string& chaine) {
    std::string minuscules = chaine;
    for (char& c : minuscules)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const bool dite = minuscules.find("ole db services") != std::string::npos;
    Efface_Secret(minuscules);
    return dite ? chaine : "OLE DB Services=-4;" + chaine;
}

int ConnexionAdo::Ouvre(const std::string& chaine) {
    Ferme();
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(L"ADODB.Connection", &clsid);
    if (SUCCEEDED(hr)) {
        IUnknown* inconnu = nullptr;
        hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                              reinterpret_cast<void**>(&inconnu));
        if (SUCCEEDED(hr)) {
            hr = inconnu->QueryInterface(IID_Connexion_Ado_6, reinterpret_cast<void**>(&objet_));
            if (FAILED(hr)) hr = inconnu->QueryInterface(IID_Connexion_Ado_2, reinterpret_cast<void**>(&objet_));
            inconnu->Release();
        }
    }
    if (FAILED(hr)) {
        objet_ = nullptr;
        return Echec(hr);
    }
    // Time-outs of their own for the opening and each statement; a
    // provider that ignores them is bounded by the link's thread.
    const DelaisLienBase d = Delais_Base();
    objet_->put_ConnectionTimeout(d.connexion);
    objet_->put_CommandTimeout(d.requete);
    Sans_Invite(objet_);
    std::string complete = Chaine_Ado_Sans_Reserve(chaine);
    BSTR b_chaine = Vers_Bstr(complete.c_str());
    Efface_Secret(complete);
    BSTR vide = SysAllocString(L"");
    hr = objet_->Open(b_chaine, vide, vide, adOptionUnspecified);
    Libere_Bstr_Secret(b_chaine);
    SysFreeString(vide);
    if (FAILED(hr)) {
        const int classe = Echec(hr);
        Ferme();
        return classe;
    }
    ouverte_ = true;
    instructions_ = 0;
    source_ = Source_Gardee(objet_);
    return 0;
}

// One statement, and what its answer holds as asked: the rows it touched
// (`lignes`), or the first column of its first row (`nombre`, no count then
// being asked of the provider).
int ConnexionAdo::Lance(const std::string& texte, long* lignes, long* nombre) {
    if (lignes != nullptr) *lignes = -1;
    if (nombre != nullptr) *nombre = -1;
    if (!Ouverte()) return ERREUR_ADO_NON_CLASSEE;
    ++instructions_;
    BSTR b = Vers_Bstr(texte.c_str());
    VARIANT touchees;
    VariantInit(&touchees);
    IRecordsetAdo* resultat = nullptr;
    const HRESULT hr = objet_->Execute(b, nombre != nullptr ? nullptr : &touchees, adCmdText, &resultat);
    SysFreeString(b);
    if (resultat != nullptr) {
        if (SUCCEEDED(hr) && nombre != nullptr) *nombre = Premier_Nombre(resultat);
        resultat->Release();
    }
    // A count left empty is none, not 0.
    if (SUCCEEDED(hr) && lignes != nullptr && V_VT(&touchees) != VT_EMPTY && V_VT(&touchees) != VT_NULL &&
        SUCCEEDED(VariantChangeType(&touchees, &touchees, 0, VT_I4)))
        *lignes = V_I4(&touchees);
    VariantClear(&touchees);
    return FAILED(hr) ? Echec(hr) : 0;
}

int ConnexionAdo::Execute(const std::string& texte, long* lignes) { return Lance(texte, lignes, nullptr); }

int ConnexionAdo::Nombre(const std::string& texte, long* nombre) { return Lance(texte, nullptr, nombre); }

int ConnexionAdo::Ferme() {
    HRESULT hr = S_OK;
    if (objet_ != nullptr) {
        if (ouverte_) hr = objet_->Close();
        objet_->Release();
    }
    objet_ = nullptr;
    ouverte_ = false;
    instructions_ = 0;
    Termine_Source();
    return FAILED(hr) ? Echec(hr) : 0;
}

// Wine's ADO takes one reference more to the data source it opens than it
// gives back, and its provider for ODBC disconnects only when the data
// source goes: closed and released, the connection would stay open at the
// server for the life of the process.  Once the connection is closed and
// its object released, nothing but that reference and this one may hold
// the data source; with exactly those two, both go, and the connection with
// them.  A data source held otherwise is left as it is.
void ConnexionAdo::Termine_Source() {
    if (source_ == nullptr) return;
    const ULONG detenteurs = source_->AddRef() - 1;
    source_->Release();
    if (detenteurs == 2) source_->Release();
    source_->Release();
    source_ = nullptr;
}

int ConnexionAdo::Echec(HRESULT hr) {
    const std::string description = Description_Erreur(hr);
    {
        std::lock_guard<std::mutex> v(Verrou_Erreur_Ado());
        Erreur_Ado() = description;
    }
    return Classe_Erreur_ADO(description);
}

int Execute_Sequence_ADO(ConnexionAdo& c, const std::vector<std::string>& instructions, const std::string& cle,
                         const std::string& index, int* faites, const AvantAppel& avant) {
    if (faites != nullptr) *faites = 0;
    const auto execute = [&](const std::string& texte) {
        if (avant) avant(GenreAppel::Requete);
        return c.Execute(texte);
    };
    for (const std::string& texte : instructions) {
        const int classe = execute(texte);
        if (classe != 0) return classe;
        if (faites != nullptr) ++*faites;
    }
    if (cle.empty() || execute(cle) == 0) return 0;
    return execute(index);
}

namespace {

// The row's calls on the kept ADO connection.  ADO says no more than a
// description of a failure: one that lasted the statement's time-out is
// one, and for any other the connection is asked whether it still answers.
class LigneAdo : public ExecuteurLigne {
public:
    LigneAdo(ConnexionAdo& c, const std::string& chaine, const AvantAppel& avant)
        : c_(c), chaine_(chaine), avant_(avant) {}
    IssueAppel Execute(const std::string& texte) override {
        Avant(GenreAppel::Requete);
        const ULONGLONG debut = GetTickCount64();
        if (c_.Execute(texte) == 0) return IssueAppel::Faite;
        const ULONGLONG delai_ms = static_cast<ULONGLONG>(Delais_Base().requete) * 1000;
        return 10 * (GetTickCount64() - debut) >= 9 * delai_ms ? IssueAppel::Incertaine : IssueAppel::Inconnue;
    }
    long Compte(const std::string& texte) override {
        Avant(GenreAppel::Requete);
        long n = -1;
        if (c_.Nombre(texte, &n) != 0) return COMPTE_ECHEC;
        return n < 0 ? COMPTE_SANS_REPONSE : n;
    }
    // Wine's ADO gives no rows back for a SELECT and counts 0 rows for any
    // statement, and its provider for ODBC fails one that touches no row
    // (ODBC's SQL_NO_DATA): what Ecrit_Ligne_Base reads from the witness.
    Touchees Touche(const std::string& texte) override {
        Avant(GenreAppel::Requete);
        Touchees t;
        long n = -1;
        t.faite = c_.Execute(texte, &n) == 0;
        if (t.faite) t.lignes = n;
        return t;
    }
    bool Reprend() override {
        Avant(GenreAppel::Connexion);
        return c_.Ouvre(chaine_) == 0;
    }

private:
    void Avant(GenreAppel g) {
        if (avant_) avant_(g);
    }
    ConnexionAdo& c_;
    const std::string& chaine_;
    const AvantAppel& avant_;
};

}  // namespace

IssueInstruction Ecrit_Ligne_ADO(ConnexionAdo& c, const std::string& chaine, const std::string& ligne,
                                 const VerificationLigne& verification, const AvantAppel& avant,
                                 const std::function<bool()>& abandon) {
    if (!c.Ouverte()) return IssueInstruction::Perdue;
    LigneAdo executeur(c, chaine, avant);
    return Ecrit_Ligne_Base(executeur, ligne, verification, abandon);
}

std::string Derniere_Erreur_ADO() {
    std::lock_guard<std::mutex> v(Verrou_Erreur_Ado());
    return Erreur_Ado();
}
