-- PostgreSQL: what the client role {CLIENT} may do, applied by db create and db grant (again and again
-- without harm). The owner keeps the schema; the client gets no DDL, no TRUNCATE, nothing outside the
-- three schemas, and only the rights its statements use. Password hashes and the sign-in bookkeeping are
-- reached only through SECURITY DEFINER functions with a fixed search_path; points balances, payout states
-- and invoice numbers change only through their functions.

DO $grants$
BEGIN
    EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database());
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO {CLIENT}', current_database());
END
$grants$;
REVOKE ALL ON SCHEMA public FROM PUBLIC;
REVOKE ALL ON SCHEMA quickwork, kcommon, prc3_quickwork FROM PUBLIC;
GRANT USAGE ON SCHEMA quickwork, kcommon, prc3_quickwork TO {CLIENT};

-- Start from nothing, so that a second run also takes back what is no longer given.
REVOKE ALL ON ALL TABLES IN SCHEMA quickwork, kcommon, prc3_quickwork FROM PUBLIC, {CLIENT};
REVOKE ALL ON ALL SEQUENCES IN SCHEMA quickwork, kcommon, prc3_quickwork FROM PUBLIC, {CLIENT};
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA quickwork, kcommon, prc3_quickwork FROM PUBLIC, {CLIENT};
DO $grants$
DECLARE
    c record;
BEGIN
    FOR c IN SELECT n.nspname, t.relname FROM pg_class t JOIN pg_namespace n ON n.oid = t.relnamespace
             WHERE n.nspname IN ('quickwork', 'kcommon') AND t.relkind = 'r' LOOP
        EXECUTE format('REVOKE ALL (%s) ON %I.%I FROM {CLIENT}',
                       (SELECT string_agg(quote_ident(a.attname), ', ') FROM pg_attribute a
                        WHERE a.attrelid = format('%I.%I', c.nspname, c.relname)::regclass AND a.attnum > 0
                          AND NOT a.attisdropped),
                       c.nspname, c.relname);
    END LOOP;
END
$grants$;

-- Reading: reference data, orders and company data (rows limited by row security where it applies).
GRANT SELECT ON ALL TABLES IN SCHEMA quickwork, kcommon, prc3_quickwork TO {CLIENT};
REVOKE SELECT ON kcommon.Customer, kcommon.CMP_User, kcommon.SignInFailure, kcommon.SignInLock,
    quickwork.InvoiceSequence FROM {CLIENT};
GRANT SELECT (CustID, CustName, CompanySID, QuickDiscountLevel, QDiscountRate, KDiscountRate, BDiscountRate,
              MiniID, AccountPoint, RegistDate) ON kcommon.Customer TO {CLIENT};
GRANT SELECT (UserID, CompanyID, CustomerID, LoginID, AuthID, IsValid, RegistDate) ON kcommon.CMP_User TO {CLIENT};

-- Writing: orders, phones, customers' names and companies, company units, favourites, fare history.
GRANT INSERT, UPDATE ON quickwork.ReceiptMain, quickwork.ReceiptMainCash, quickwork.ReceiptDetail,
    quickwork.ReceiptDetailCash, quickwork.ReceiptDispatch, quickwork.Package,
    kcommon.HReceiptMain, kcommon.HReceiptMainCash, kcommon.HReceiptDetail, kcommon.HReceiptDetailCash,
    kcommon.HReceiptDispatch, kcommon.HPackage TO {CLIENT};
GRANT INSERT ON quickwork.ReceiptModifyLog TO {CLIENT};
GRANT INSERT, UPDATE, DELETE ON kcommon.MobilePhone, kcommon.PublicPhone, kcommon.FavoriteCustomerAddr TO {CLIENT};
GRANT INSERT, UPDATE ON kcommon.CMP_Department, kcommon.CMP_Section, kcommon.CMP_FavoriteAddr,
    kcommon.MN_CustFavoriteAddr, kcommon.CustQHistoryBaseCost TO {CLIENT};
GRANT INSERT ON kcommon.CCM_CustLink TO {CLIENT};
GRANT INSERT (CustName, RegistDate), UPDATE (CustName, CompanySID) ON kcommon.Customer TO {CLIENT};
GRANT UPDATE (IsValid) ON kcommon.CMP_User TO {CLIENT};

-- Functions: the statements' procedures. Those that touch secrets, points, payouts or invoice numbers run
-- as the owner with a search_path that nobody else can write to.
DO $grants$
DECLARE
    f record;
BEGIN
    FOR f IN SELECT p.oid::regprocedure AS sig, p.proname FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
             WHERE n.nspname IN ('quickwork', 'kcommon') AND p.prokind = 'f'
               AND lower(p.proname) IN ('mini_login', 'cmp_userlogincheck', 'mini_updateminiloginidnpassword',
                                        'cmp_userchangepw', 'ccm_insertnewpayrequest',
                                        'ccm_setpayrequeststatetorequestcancel', 'createnewinvoice') LOOP
        EXECUTE format('ALTER FUNCTION %s SECURITY DEFINER SET search_path = pg_catalog, pg_temp', f.sig);
    END LOOP;
    FOR f IN SELECT p.oid::regprocedure AS sig FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
             WHERE n.nspname IN ('quickwork', 'kcommon') AND p.prokind = 'f'
               AND lower(p.proname) IN (
                   'addfavoritecustomeraddr', 'addnewcustomer', 'ccm_getcustlinkpertopcustid',
                   'ccm_getcusttotalquickcost', 'ccm_getcusttotalquickcostnotminireceipt',
                   'ccm_getcusttrusttotalquickcost', 'ccm_getcusttrusttotalquickcostnotminireceipt',
                   'ccm_getcustomeraccountpoint', 'ccm_getpayrequestpaystate', 'ccm_insertnewpayrequest',
                   'ccm_setpayrequeststatetorequestcancel', 'cmp_departmentaddnew', 'cmp_departmentisexist',
                   'cmp_departmentlist', 'cmp_departmentmodifyrename', 'cmp_departmentremove',
                   'cmp_favoriteaddr_insert', 'cmp_favoriteaddr_remove', 'cmp_favoriteaddr_update',
                   'cmp_sectionaddnew', 'cmp_sectionisexist', 'cmp_sectionlist', 'cmp_sectionmodifyrename',
                   'cmp_sectionremove', 'cmp_userchangepw', 'cmp_userlogincheck', 'createnewinvoice',
                   'getcompanyfixedqbasecost', 'getcustqhistorybasecost', 'getcustomerfixedqbasecost',
                   'getcustomerlistbyname', 'getcustomerlistbyphone', 'getfavoritecustomeraddr',
                   'getquicktransferringriderno', 'isquicksingleonlypath', 'mini_addcustomercommission',
                   'mini_getcustid', 'mini_isexistminiid', 'mini_login', 'mini_updateminiloginidnpassword',
                   'mn_custfavoriteaddr_insert', 'mn_custfavoriteaddr_remove', 'mn_custfavoriteaddr_update',
                   'movecustomertocompanycustomer', 'orderaddtomodify', 'removefavoritecustomeraddr',
                   'setcustqhistorybasecost', 'updatefavoritecustomeraddr',
                   -- helpers the client's own statements and procedures call
                   'parcelo_now', 'parcelo_fail', 'parcelo_member_costs',
                   'receipt_first_pickup', 'receipt_trust', 'hreceipt_first_pickup', 'hreceipt_trust') LOOP
        EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO {CLIENT}', f.sig);
    END LOOP;
END
$grants$;
