// The parts of ADO's interfaces the result database calls, in their vtable
// order (MinGW's own ADO headers do not compile as C++).  The dual
// interfaces are called directly because the late-bound names are not
// available everywhere (Wine's ADO has no type information for them).  Only
// the methods up to the last one called are declared: a pointer ADO hands
// out has the whole vtable, of which these are the head.
//
// Outside any anonymous namespace on purpose: an abstract class with
// internal linkage and no implementation in sight lets the optimiser take
// every call through it for unreachable.  A test may implement them to
// stand in for ADO.
#pragma once
#include <windows.h>
#include <oleauto.h>

// Properties, Fields: a collection of ADO.
struct ICollectionAdo : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Count(LONG* nombre) = 0;
    virtual HRESULT STDMETHODCALLTYPE _NewEnum(IUnknown** enumeration) = 0;
    virtual HRESULT STDMETHODCALLTYPE Refresh() = 0;
};

// Property.
struct IProprieteAdo : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Value(VARIANT* valeur) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Value(VARIANT valeur) = 0;
};

struct IProprietesAdo : public ICollectionAdo {
    virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IProprieteAdo** propriete) = 0;
};

// Field (Field20).
struct IChampAdo : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Properties(IProprietesAdo** proprietes) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ActualSize(LONG* taille) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Attributes(LONG* attributs) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_DefinedSize(LONG* taille) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* nom) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Type(LONG* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Value(VARIANT* valeur) = 0;
};

// Fields.
struct IChampsAdo : public ICollectionAdo {
    virtual HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IChampAdo** champ) = 0;
};

// Recordset (Recordset15), up to its Fields.
struct IRecordsetAdo : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Properties(IProprietesAdo** proprietes) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AbsolutePosition(LONG* position) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AbsolutePosition(LONG position) = 0;
    virtual HRESULT STDMETHODCALLTYPE putref_ActiveConnection(IDispatch* connexion) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ActiveConnection(VARIANT connexion) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ActiveConnection(VARIANT* connexion) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_BOF(VARIANT_BOOL* debut) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Bookmark(VARIANT* signet) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Bookmark(VARIANT signet) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CacheSize(LONG* taille) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_CacheSize(LONG taille) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CursorType(LONG* type) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_CursorType(LONG type) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_EOF(VARIANT_BOOL* fin) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Fields(IChampsAdo** champs) = 0;
};

// Connection (Connection15, the head of _Connection of ADO 2.x and 6).
struct IConnexionAdo : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Properties(IProprietesAdo** proprietes) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ConnectionString(BSTR* chaine) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ConnectionString(BSTR chaine) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CommandTimeout(LONG* delai) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_CommandTimeout(LONG delai) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ConnectionTimeout(LONG* delai) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ConnectionTimeout(LONG delai) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Version(BSTR* version) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    virtual HRESULT STDMETHODCALLTYPE Execute(BSTR texte, VARIANT* lignes, LONG options,
                                              IRecordsetAdo** resultat) = 0;
    virtual HRESULT STDMETHODCALLTYPE BeginTrans(LONG* niveau) = 0;
    virtual HRESULT STDMETHODCALLTYPE CommitTrans() = 0;
    virtual HRESULT STDMETHODCALLTYPE RollbackTrans() = 0;
    virtual HRESULT STDMETHODCALLTYPE Open(BSTR chaine, BSTR utilisateur, BSTR mot_de_passe, LONG options) = 0;
};

// ADOConnectionConstruction15: the OLE DB session beneath a connection.
struct IConstructionConnexionAdo : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_DSO(IUnknown** source) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Session(IUnknown** session) = 0;
    virtual HRESULT STDMETHODCALLTYPE WrapDSOandSession(IUnknown* source, IUnknown* session) = 0;
};

// OLE DB's IGetDataSource: the data source of a session.
struct ISourceSessionOleDb : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetDataSource(REFIID iid, IUnknown** source) = 0;
};

// _Connection of ADO 6 and of ADO 2.x (same layout for the methods above).
constexpr IID IID_Connexion_Ado_6 = {0x00001550, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
constexpr IID IID_Connexion_Ado_2 = {0x00000550, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
constexpr IID IID_Construction_Connexion_Ado = {
    0x00000516, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
constexpr IID IID_Source_Session_OleDb = {
    0x0c733a75, 0x2a1c, 0x11ce, {0xad, 0xe5, 0x00, 0xaa, 0x00, 0x44, 0x77, 0x3d}};
// The OLE DB provider for ODBC (MSDASQL).
constexpr CLSID CLSID_Fournisseur_Odbc = {0xc8b522cb, 0x5cf3, 0x11ce, {0xad, 0xe5, 0x00, 0xaa, 0x00, 0x44, 0x77, 0x3d}};

constexpr LONG adCmdText = 1;
constexpr LONG adOptionUnspecified = -1;
constexpr LONG adPromptNever = 4;
