-- PostgreSQL: views and procedures of catalog KCommon (schema kcommon). Procedures that need the live
-- orders read them from schema quickwork.

CREATE FUNCTION kcommon.parcelo_now() RETURNS timestamp LANGUAGE sql STABLE AS $$
    SELECT CAST(now() AT TIME ZONE 'UTC' + INTERVAL '9 hours' AS timestamp(0))
$$;

-- The older form of stored passwords, SHA-256 (hex) of salt and password, still accepted at sign-in.
CREATE FUNCTION kcommon.parcelo_hash(p_salt text, p_password text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT encode(sha256(convert_to(coalesce(p_salt, '') || coalesce(p_password, ''), 'UTF8')), 'hex')
$$;

-- New and changed passwords are kept as bcrypt ("$2a$", cost 10) through pgcrypto, which the SQLite catalogs
-- read and write alike; the wrappers find pgcrypto in whatever schema the database already has it.
DO $do$
DECLARE
    s text;
BEGIN
    SELECT n.nspname INTO s FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace
    WHERE e.extname = 'pgcrypto';
    IF s IS NULL THEN
        CREATE EXTENSION pgcrypto WITH SCHEMA kcommon;
        s := 'kcommon';
    END IF;
    EXECUTE format('CREATE FUNCTION kcommon.parcelo_crypt(p_password text, p_setting text) RETURNS text '
                   'LANGUAGE sql IMMUTABLE STRICT AS $f$ SELECT %I.crypt(p_password, p_setting) $f$', s);
    EXECUTE format('CREATE FUNCTION kcommon.parcelo_password_hash(p_password text) RETURNS text '
                   'LANGUAGE sql VOLATILE AS $f$ SELECT %I.crypt(coalesce(p_password, ''''), '
                   '%I.gen_salt(''bf'', 10)) $f$', s, s);
END
$do$;

-- True when the password matches the stored hash, bcrypt or the older salted SHA-256.
CREATE FUNCTION kcommon.parcelo_password_ok(p_password text, p_salt text, p_hash text) RETURNS boolean
LANGUAGE sql IMMUTABLE COST 10000 AS $$
    SELECT CASE WHEN p_hash IS NULL THEN false
                WHEN p_hash LIKE '$2a$%' THEN kcommon.parcelo_crypt(coalesce(p_password, ''), p_hash) = p_hash
                ELSE kcommon.parcelo_hash(p_salt, p_password) = p_hash END
$$;

-- True while the identifier is held shut (kind 0 private customer, 1 company member).
CREATE FUNCTION kcommon.parcelo_signin_locked(p_kind int, p_id text) RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM kcommon.SignInLock L
                   WHERE L.LoginKind = p_kind AND L.LoginID = p_id AND L.LockedUntil > kcommon.parcelo_now())
$$;

-- Counts a failed sign-in (ten within 15 minutes shut the identifier for 15 minutes); a success forgets
-- the failures.
CREATE FUNCTION kcommon.parcelo_signin_outcome(p_kind int, p_id text, p_ok boolean) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM kcommon.SignInFailure F WHERE F.LoginKind = p_kind AND F.LoginID = p_id
      AND (p_ok OR F.FailTime <= kcommon.parcelo_now() - INTERVAL '15 minutes');
    IF p_ok THEN
        RETURN;
    END IF;
    INSERT INTO kcommon.SignInFailure (LoginKind, LoginID, FailTime) VALUES (p_kind, p_id, kcommon.parcelo_now());
    IF (SELECT count(*) FROM kcommon.SignInFailure F WHERE F.LoginKind = p_kind AND F.LoginID = p_id) >= 10 THEN
        INSERT INTO kcommon.SignInLock (LoginKind, LoginID, LockedUntil)
        VALUES (p_kind, p_id, kcommon.parcelo_now() + INTERVAL '15 minutes')
        ON CONFLICT (LoginKind, LoginID) DO UPDATE SET LockedUntil = EXCLUDED.LockedUntil;
        DELETE FROM kcommon.SignInFailure F WHERE F.LoginKind = p_kind AND F.LoginID = p_id;
    END IF;
END
$$;

-- Raises the error that makes the client's call fail.
CREATE FUNCTION kcommon.parcelo_fail(p_reason text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION '%', p_reason;
END
$$;

-- ---------------------------------------------------------------- views

CREATE VIEW kcommon.V_CMP_CompanyList AS
    SELECT G.CmpGrpID, G.CmpGrpName, C.SID AS CmpSID, C.CompName
    FROM kcommon.CompanyGroup G JOIN kcommon.Company C ON C.CmpGrpID = G.CmpGrpID;

-- Members who may sign in for a company and still belong to it.
CREATE VIEW kcommon.V_CMP_UserValidList AS
    SELECT U.UserID, U.LoginID, U.CompanyID, U.CustomerID, C.CustName AS CustomerName, U.AuthID
    FROM kcommon.CMP_User U JOIN kcommon.Customer C ON C.CustID = U.CustomerID
    WHERE U.IsValid = 1 AND C.CompanySID = U.CompanyID;

CREATE VIEW kcommon.V_MN_CustFavoriteAddressList AS
    SELECT UniqueID, CustID, Alias, DCode, SDName, SGName, DName, JibunM, JibunS, SAN, ExtraAddr, LON, LAT
    FROM kcommon.MN_CustFavoriteAddr WHERE IsRemoved = 0;

CREATE VIEW kcommon.V_CMP_FavoriteAddressList AS
    SELECT UniqueID, CompanyID, Alias, DCode, SDName, SGName, DName, JibunM, JibunS, SAN, ExtraAddr, LON, LAT
    FROM kcommon.CMP_FavoriteAddr WHERE IsRemoved = 0;

-- Orders with their settlement on account, live and finished. The first leg's estimated pick-up time
-- (kept on the main row) places an order in a settlement period.
CREATE VIEW kcommon.V_CMP_CompanyAdjust AS
    SELECT M.ReceiptID, M.OrderTime, M.Invoice,
           trim(F.FromSiguName || ' ' || F.FromDongName) AS FromLocName,
           trim(L.ToSiguName || ' ' || L.ToDongName) AS ToLocName,
           M.CommentRider, M.CmpSpecFromDepartName, M.CmpSpecToDepartName, M.CmpSpecFromSectionName,
           M.CmpSpecToSectionName, C.TotalCost AS OrderTotalCost, M.FirstRsptFromTime,
           M.FromCompanyID, M.ToCompanyID, M.FromCompanyName, M.ToCompanyName,
           M.IsFromTrustPay, M.IsToTrustPay,
           M.CmpSpecFromDepartId, M.CmpSpecToDepartId, M.CmpSpecFromSectionId, M.CmpSpecToSectionId,
           M.IsCancel, 0 AS IsHistory
    FROM quickwork.ReceiptMain M
    JOIN quickwork.ReceiptMainCash C ON C.ReceiptID = M.ReceiptID
    JOIN quickwork.ReceiptDetail F ON F.ReceiptID = M.ReceiptID AND F.PathOrder = 1
    LEFT JOIN quickwork.ReceiptDetail L ON L.ReceiptID = M.ReceiptID AND L.PathOrder = M.LastPathOrder
    WHERE M.IsCancel = 0
    UNION ALL
    SELECT M.ReceiptID, M.OrderTime, M.Invoice,
           trim(F.FromSiguName || ' ' || F.FromDongName), trim(L.ToSiguName || ' ' || L.ToDongName),
           M.CommentRider, M.CmpSpecFromDepartName, M.CmpSpecToDepartName, M.CmpSpecFromSectionName,
           M.CmpSpecToSectionName, C.TotalCost, M.FirstRsptFromTime,
           M.FromCompanyID, M.ToCompanyID, M.FromCompanyName, M.ToCompanyName,
           M.IsFromTrustPay, M.IsToTrustPay,
           M.CmpSpecFromDepartId, M.CmpSpecToDepartId, M.CmpSpecFromSectionId, M.CmpSpecToSectionId,
           M.IsCancel, 1
    FROM kcommon.HReceiptMain M
    JOIN kcommon.HReceiptMainCash C ON C.ReceiptID = M.ReceiptID
    JOIN kcommon.HReceiptDetail F ON F.ReceiptID = M.ReceiptID AND F.PathOrder = 1
    LEFT JOIN kcommon.HReceiptDetail L ON L.ReceiptID = M.ReceiptID AND L.PathOrder = M.LastPathOrder
    WHERE M.IsCancel = 0;

-- ---------------------------------------------------------------- sign-in and customers

-- A shut identifier gives one row with IsLocked 1 and no customer. A success replaces an older SHA-256
-- hash by bcrypt.
CREATE FUNCTION kcommon.MINI_Login(p_id text, p_password text)
RETURNS TABLE (CustID int, IsLocked int) LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
    found_id int;
    stored text;
BEGIN
    IF kcommon.parcelo_signin_locked(0, p_id) THEN
        RETURN QUERY SELECT 0, 1;
        RETURN;
    END IF;
    SELECT C.CustID, C.MiniPWHash INTO found_id, stored FROM kcommon.Customer C
    WHERE C.MiniID = p_id AND kcommon.parcelo_password_ok(p_password, C.MiniPWSalt, C.MiniPWHash);
    PERFORM kcommon.parcelo_signin_outcome(0, p_id, found_id IS NOT NULL);
    IF found_id IS NULL THEN
        RETURN;
    END IF;
    IF stored NOT LIKE '$2a$%' THEN
        UPDATE kcommon.Customer SET MiniPWSalt = NULL, MiniPWHash = kcommon.parcelo_password_hash(p_password)
        WHERE CustID = found_id;
    END IF;
    RETURN QUERY SELECT found_id, 0;
END
$$;

-- The password column gives back what the member typed: the stored hash never leaves the database.
CREATE FUNCTION kcommon.CMP_UserLoginCheck(p_id text, p_password text)
RETURNS TABLE (UserID int, LoginID text, LoginPW text, CompanyID int, CompanyName text, CompanyGroupID int,
               CompanyGroupName text, CustomerID int, CustomerName text, AuthID int, IsLocked int)
LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
    found_id int;
    stored text;
BEGIN
    IF kcommon.parcelo_signin_locked(1, p_id) THEN
        RETURN QUERY SELECT 0, ''::text, ''::text, 0, ''::text, 0, ''::text, 0, ''::text, 0, 1;
        RETURN;
    END IF;
    SELECT U.UserID, U.PWHash INTO found_id, stored FROM kcommon.CMP_User U
    JOIN kcommon.Customer CU ON CU.CustID = U.CustomerID
    WHERE U.LoginID = p_id AND U.IsValid = 1 AND CU.CompanySID = U.CompanyID
      AND kcommon.parcelo_password_ok(p_password, U.PWSalt, U.PWHash);
    PERFORM kcommon.parcelo_signin_outcome(1, p_id, found_id IS NOT NULL);
    IF found_id IS NULL THEN
        RETURN;
    END IF;
    IF stored NOT LIKE '$2a$%' THEN
        UPDATE kcommon.CMP_User SET PWSalt = '', PWHash = kcommon.parcelo_password_hash(p_password)
        WHERE UserID = found_id;
    END IF;
    RETURN QUERY
    SELECT U.UserID, U.LoginID, p_password, U.CompanyID, CM.CompName, G.CmpGrpID, G.CmpGrpName,
           U.CustomerID, CU.CustName, U.AuthID, 0
    FROM kcommon.CMP_User U
    JOIN kcommon.Company CM ON CM.SID = U.CompanyID
    JOIN kcommon.CompanyGroup G ON G.CmpGrpID = CM.CmpGrpID
    JOIN kcommon.Customer CU ON CU.CustID = U.CustomerID
    WHERE U.UserID = found_id;
END
$$;

CREATE FUNCTION kcommon.MINI_IsExistMiniID(p_id text)
RETURNS TABLE (IsExist int) LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM kcommon.Customer C WHERE C.MiniID = trim(p_id)) THEN 1 ELSE 0 END
$$;

CREATE FUNCTION kcommon.AddNewCustomer()
RETURNS TABLE (NewID int) LANGUAGE sql AS $$
    INSERT INTO kcommon.Customer (CustName, RegistDate) VALUES ('', kcommon.parcelo_now()) RETURNING CustID
$$;

-- Sets the sign-in identifier and a new salted password hash. An identifier held by another customer, or
-- an unknown customer, fails.
CREATE FUNCTION kcommon.MINI_UpdateMiniLoginIDNPassword(p_cust int, p_id text, p_password text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(trim(p_id), '') = '' OR coalesce(p_password, '') = '' THEN
        PERFORM kcommon.parcelo_fail('empty identifier or password');
    END IF;
    UPDATE kcommon.Customer SET MiniID = trim(p_id), MiniPWSalt = NULL,
           MiniPWHash = kcommon.parcelo_password_hash(p_password)
    WHERE CustID = p_cust;
    IF NOT FOUND THEN
        PERFORM kcommon.parcelo_fail('unknown customer ' || p_cust);
    END IF;
END
$$;

-- Enters a new member into the referral tree, below the member whose identifier is given first (none when
-- that is empty or unknown).
CREATE FUNCTION kcommon.MINI_AddCustomerCommission(p_parent_id text, p_id text)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    child int;
    parent int;
BEGIN
    SELECT C.CustID INTO child FROM kcommon.Customer C WHERE C.MiniID = trim(p_id);
    IF child IS NULL THEN
        PERFORM kcommon.parcelo_fail('unknown identifier ' || coalesce(p_id, ''));
    END IF;
    SELECT C.CustID INTO parent FROM kcommon.Customer C
    WHERE C.MiniID = trim(p_parent_id) AND trim(p_parent_id) <> '' AND C.CustID <> child;
    INSERT INTO kcommon.CCM_CustLink (CCustID, PCustID, RegistDate)
    VALUES (child, coalesce(parent, 0), kcommon.parcelo_now())
    ON CONFLICT (CCustID) DO NOTHING;
END
$$;

CREATE FUNCTION kcommon.CMP_UserChangePW(p_user int, p_password text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(p_password, '') = '' THEN
        PERFORM kcommon.parcelo_fail('empty password');
    END IF;
    UPDATE kcommon.CMP_User SET PWSalt = '', PWHash = kcommon.parcelo_password_hash(p_password)
    WHERE UserID = p_user AND IsValid = 1;
    IF NOT FOUND THEN
        PERFORM kcommon.parcelo_fail('unknown company user ' || p_user);
    END IF;
END
$$;

-- The customer of that name who holds that mobile or fixed-line number; 0 when there is none.
CREATE FUNCTION kcommon.MINI_GetCustID(p_name text, p_phone text)
RETURNS TABLE (CustID int) LANGUAGE sql STABLE AS $$
    SELECT coalesce(min(C.CustID), 0) FROM kcommon.Customer C
    WHERE C.CustName = trim(p_name)
      AND (C.CustID IN (SELECT M.CustSID FROM kcommon.MobilePhone M
                        WHERE M.MobileNo = replace(trim(p_phone), '-', ''))
        OR C.CustID IN (SELECT P.CustSID FROM kcommon.PublicPhone P
                        WHERE P.PhoneNo = replace(trim(p_phone), '-', '')))
$$;

CREATE FUNCTION kcommon.GetCustomerListByPhone(p_phone text)
RETURNS TABLE (CustID int, CustName text, MobileNo text, PhoneNo text, CompanySID int, CompName text,
               WebID text)
LANGUAGE sql STABLE AS $$
    SELECT C.CustID, C.CustName, coalesce(M.MobileNo, ''),
           coalesce((SELECT P.PhoneNo FROM kcommon.PublicPhone P WHERE P.CustSID = C.CustID
                     ORDER BY P.LastReferenceTime DESC NULLS LAST LIMIT 1), ''),
           C.CompanySID, coalesce(CM.CompName, ''), coalesce(C.MiniID, '')
    FROM kcommon.Customer C
    LEFT JOIN kcommon.MobilePhone M ON M.CustSID = C.CustID
    LEFT JOIN kcommon.Company CM ON CM.SID = C.CompanySID
    WHERE C.CustID IN (SELECT M2.CustSID FROM kcommon.MobilePhone M2
                       WHERE M2.MobileNo = replace(trim(p_phone), '-', '')
                       UNION
                       SELECT P2.CustSID FROM kcommon.PublicPhone P2
                       WHERE P2.PhoneNo = replace(trim(p_phone), '-', ''))
    ORDER BY C.CustName, C.CustID
    LIMIT 200
$$;

-- The name is matched as plain text (no wildcards), Latin letters without regard to case.
CREATE FUNCTION kcommon.GetCustomerListByName(p_name text)
RETURNS TABLE (CustID int, CustName text, MobileNo text, PhoneNo text, CompanySID int, CompName text,
               WebID text)
LANGUAGE sql STABLE AS $$
    SELECT C.CustID, C.CustName, coalesce(M.MobileNo, ''),
           coalesce((SELECT P.PhoneNo FROM kcommon.PublicPhone P WHERE P.CustSID = C.CustID
                     ORDER BY P.LastReferenceTime DESC NULLS LAST LIMIT 1), ''),
           C.CompanySID, coalesce(CM.CompName, ''), coalesce(C.MiniID, '')
    FROM kcommon.Customer C
    LEFT JOIN kcommon.MobilePhone M ON M.CustSID = C.CustID
    LEFT JOIN kcommon.Company CM ON CM.SID = C.CompanySID
    WHERE trim(p_name) <> '' AND strpos(lower(C.CustName), lower(trim(p_name))) > 0
    ORDER BY C.CustName, C.CustID
    LIMIT 200
$$;

-- Moves a customer into a company (0: out of any company). The company sign-ins of the customer for other
-- companies stop working.
CREATE FUNCTION kcommon.MoveCustomerToCompanyCustomer(p_cust int, p_company int)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF p_company <> 0 AND NOT EXISTS (SELECT 1 FROM kcommon.Company WHERE SID = p_company) THEN
        PERFORM kcommon.parcelo_fail('unknown company ' || p_company);
    END IF;
    UPDATE kcommon.Customer SET CompanySID = p_company WHERE CustID = p_cust;
    IF NOT FOUND THEN
        PERFORM kcommon.parcelo_fail('unknown customer ' || p_cust);
    END IF;
    UPDATE kcommon.CMP_User SET IsValid = 0 WHERE CustomerID = p_cust AND CompanyID <> p_company;
END
$$;

-- ---------------------------------------------------------------- departments and sections

CREATE FUNCTION kcommon.CMP_DepartmentList(p_company int)
RETURNS TABLE (DepartmentID int, DepartmentName text) LANGUAGE sql STABLE AS $$
    SELECT D.DepartmentID, D.DepartmentName FROM kcommon.CMP_Department D
    WHERE D.CompanyID = p_company AND D.IsRemoved = 0 ORDER BY D.DepartmentName, D.DepartmentID
$$;

-- With the reuse flag the most recently removed department of that name comes back; otherwise (or when
-- there is none) a new one is made. A current department of the same name makes it fail.
CREATE FUNCTION kcommon.CMP_DepartmentAddNew(p_company int, p_name text, p_reuse int)
RETURNS TABLE (DepartID int, DepartName text) LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
    found_id int;
BEGIN
    IF coalesce(trim(p_name), '') = '' THEN
        PERFORM kcommon.parcelo_fail('empty department name');
    END IF;
    IF p_reuse = 1 THEN
        SELECT D.DepartmentID INTO found_id FROM kcommon.CMP_Department D
        WHERE D.CompanyID = p_company AND D.DepartmentName = trim(p_name) AND D.IsRemoved = 1
        ORDER BY D.RemovedDate DESC NULLS LAST, D.DepartmentID DESC LIMIT 1;
    END IF;
    IF found_id IS NOT NULL THEN
        UPDATE kcommon.CMP_Department SET IsRemoved = 0, RemovedDate = NULL WHERE DepartmentID = found_id;
    ELSE
        INSERT INTO kcommon.CMP_Department (CompanyID, DepartmentName, RegistDate)
        VALUES (p_company, trim(p_name), kcommon.parcelo_now()) RETURNING DepartmentID INTO found_id;
    END IF;
    RETURN QUERY SELECT D.DepartmentID, D.DepartmentName FROM kcommon.CMP_Department D
                 WHERE D.DepartmentID = found_id;
END
$$;

CREATE FUNCTION kcommon.CMP_DepartmentIsExist(p_company int, p_name text, p_removed int)
RETURNS TABLE (DepartmentID int, DepartmentName text) LANGUAGE sql STABLE AS $$
    SELECT D.DepartmentID, D.DepartmentName FROM kcommon.CMP_Department D
    WHERE D.CompanyID = p_company AND D.DepartmentName = trim(p_name)
      AND D.IsRemoved = CASE WHEN p_removed = 1 THEN 1 ELSE 0 END
    ORDER BY D.DepartmentID DESC
$$;

CREATE FUNCTION kcommon.CMP_DepartmentModifyReName(p_department int, p_name text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(trim(p_name), '') = '' THEN
        PERFORM kcommon.parcelo_fail('empty department name');
    END IF;
    UPDATE kcommon.CMP_Department SET DepartmentName = trim(p_name)
    WHERE DepartmentID = p_department AND IsRemoved = 0;
    IF NOT FOUND THEN
        PERFORM kcommon.parcelo_fail('unknown department ' || p_department);
    END IF;
END
$$;

CREATE FUNCTION kcommon.CMP_DepartmentRemove(p_department int)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    UPDATE kcommon.CMP_Department SET IsRemoved = 1, RemovedDate = kcommon.parcelo_now()
    WHERE DepartmentID = p_department AND IsRemoved = 0;
    IF NOT FOUND THEN
        PERFORM kcommon.parcelo_fail('unknown department ' || p_department);
    END IF;
END
$$;

CREATE FUNCTION kcommon.CMP_SectionList(p_department int)
RETURNS TABLE (SectionID int, SectionName text) LANGUAGE sql STABLE AS $$
    SELECT S.SectionID, S.SectionName FROM kcommon.CMP_Section S
    WHERE S.DepartmentID = p_department AND S.IsRemoved = 0 ORDER BY S.SectionName, S.SectionID
$$;

CREATE FUNCTION kcommon.CMP_SectionAddNew(p_department int, p_name text, p_reuse int)
RETURNS TABLE (SectionID int, SectionName text) LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
    found_id int;
BEGIN
    IF coalesce(trim(p_name), '') = '' THEN
        PERFORM kcommon.parcelo_fail('empty section name');
    END IF;
    IF NOT EXISTS (SELECT 1 FROM kcommon.CMP_Department D WHERE D.DepartmentID = p_department) THEN
        PERFORM kcommon.parcelo_fail('unknown department ' || p_department);
    END IF;
    IF p_reuse = 1 THEN
        SELECT S.SectionID INTO found_id FROM kcommon.CMP_Section S
        WHERE S.DepartmentID = p_department AND S.SectionName = trim(p_name) AND S.IsRemoved = 1
        ORDER BY S.RemovedDate DESC NULLS LAST, S.SectionID DESC LIMIT 1;
    END IF;
    IF found_id IS NOT NULL THEN
        UPDATE kcommon.CMP_Section SET IsRemoved = 0, RemovedDate = NULL WHERE SectionID = found_id;
    ELSE
        INSERT INTO kcommon.CMP_Section (DepartmentID, SectionName, RegistDate)
        VALUES (p_department, trim(p_name), kcommon.parcelo_now()) RETURNING SectionID INTO found_id;
    END IF;
    RETURN QUERY SELECT S.SectionID, S.SectionName FROM kcommon.CMP_Section S WHERE S.SectionID = found_id;
END
$$;

CREATE FUNCTION kcommon.CMP_SectionIsExist(p_department int, p_name text, p_removed int)
RETURNS TABLE (SectionID int, SectionName text) LANGUAGE sql STABLE AS $$
    SELECT S.SectionID, S.SectionName FROM kcommon.CMP_Section S
    WHERE S.DepartmentID = p_department AND S.SectionName = trim(p_name)
      AND S.IsRemoved = CASE WHEN p_removed = 1 THEN 1 ELSE 0 END
    ORDER BY S.SectionID DESC
$$;

CREATE FUNCTION kcommon.CMP_SectionModifyReName(p_section int, p_name text)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF coalesce(trim(p_name), '') = '' THEN
        PERFORM kcommon.parcelo_fail('empty section name');
    END IF;
    UPDATE kcommon.CMP_Section SET SectionName = trim(p_name) WHERE SectionID = p_section AND IsRemoved = 0;
    IF NOT FOUND THEN
        PERFORM kcommon.parcelo_fail('unknown section ' || p_section);
    END IF;
END
$$;

CREATE FUNCTION kcommon.CMP_SectionRemove(p_section int)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    UPDATE kcommon.CMP_Section SET IsRemoved = 1, RemovedDate = kcommon.parcelo_now()
    WHERE SectionID = p_section AND IsRemoved = 0;
    IF NOT FOUND THEN
        PERFORM kcommon.parcelo_fail('unknown section ' || p_section);
    END IF;
END
$$;

-- ---------------------------------------------------------------- favourite addresses

CREATE FUNCTION kcommon.MN_CustFavoriteAddr_Insert(p_cust int, p_alias text, p_dcode text, p_sdname text,
    p_sgname text, p_dname text, p_jibunm int, p_jibuns int, p_san int, p_extra text, p_lon float8,
    p_lat float8)
RETURNS TABLE (UniqueID int) LANGUAGE sql AS $$
    INSERT INTO kcommon.MN_CustFavoriteAddr (CustID, Alias, DCode, SDName, SGName, DName, JibunM, JibunS, SAN,
                                             ExtraAddr, LON, LAT, RegistDate)
    VALUES (p_cust, p_alias, p_dcode, p_sdname, p_sgname, p_dname, p_jibunm, p_jibuns, p_san, p_extra, p_lon,
            p_lat, kcommon.parcelo_now())
    RETURNING UniqueID
$$;

CREATE FUNCTION kcommon.MN_CustFavoriteAddr_Update(p_id int, p_alias text, p_dcode text, p_sdname text,
    p_sgname text, p_dname text, p_jibunm int, p_jibuns int, p_san int, p_extra text, p_lon float8,
    p_lat float8)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    UPDATE kcommon.MN_CustFavoriteAddr SET Alias = p_alias, DCode = p_dcode, SDName = p_sdname,
        SGName = p_sgname, DName = p_dname, JibunM = p_jibunm, JibunS = p_jibuns, SAN = p_san,
        ExtraAddr = p_extra, LON = p_lon, LAT = p_lat
    WHERE UniqueID = p_id AND IsRemoved = 0;
    IF NOT FOUND THEN
        PERFORM kcommon.parcelo_fail('unknown favourite address ' || p_id);
    END IF;
END
$$;

CREATE FUNCTION kcommon.MN_CustFavoriteAddr_Remove(p_id int)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    UPDATE kcommon.MN_CustFavoriteAddr SET IsRemoved = 1 WHERE UniqueID = p_id AND IsRemoved = 0;
    IF NOT FOUND THEN
        PERFORM kcommon.parcelo_fail('unknown favourite address ' || p_id);
    END IF;
END
$$;

CREATE FUNCTION kcommon.CMP_FavoriteAddr_Insert(p_company int, p_alias text, p_dcode text, p_sdname text,
    p_sgname text, p_dname text, p_jibunm int, p_jibuns int, p_san int, p_extra text, p_lon float8,
    p_lat float8)
RETURNS TABLE (UniqueID int) LANGUAGE sql AS $$
    INSERT INTO kcommon.CMP_FavoriteAddr (CompanyID, Alias, DCode, SDName, SGName, DName, JibunM, JibunS, SAN,
                                          ExtraAddr, LON, LAT, RegistDate)
    VALUES (p_company, p_alias, p_dcode, p_sdname, p_sgname, p_dname, p_jibunm, p_jibuns, p_san, p_extra,
            p_lon, p_lat, kcommon.parcelo_now())
    RETURNING UniqueID
$$;

CREATE FUNCTION kcommon.CMP_FavoriteAddr_Update(p_id int, p_alias text, p_dcode text, p_sdname text,
    p_sgname text, p_dname text, p_jibunm int, p_jibuns int, p_san int, p_extra text, p_lon float8,
    p_lat float8)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    UPDATE kcommon.CMP_FavoriteAddr SET Alias = p_alias, DCode = p_dcode, SDName = p_sdname,
        SGName = p_sgname, DName = p_dname, JibunM = p_jibunm, JibunS = p_jibuns, SAN = p_san,
        ExtraAddr = p_extra, LON = p_lon, LAT = p_lat
    WHERE UniqueID = p_id AND IsRemoved = 0;
    IF NOT FOUND THEN
        PERFORM kcommon.parcelo_fail('unknown favourite address ' || p_id);
    END IF;
END
$$;

CREATE FUNCTION kcommon.CMP_FavoriteAddr_Remove(p_id int)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    UPDATE kcommon.CMP_FavoriteAddr SET IsRemoved = 1 WHERE UniqueID = p_id AND IsRemoved = 0;
    IF NOT FOUND THEN
        PERFORM kcommon.parcelo_fail('unknown favourite address ' || p_id);
    END IF;
END
$$;

-- Destinations of a sending customer: those for one receiver, or all of them when the receiver is NULL.
CREATE FUNCTION kcommon.GetFavoriteCustomerAddr(p_from int, p_to int)
RETURNS TABLE (SID bigint, DongCode text, FromCustID int, ToCustID int, ToCustName text, DongName text,
               SidoName text, SiguName text, Jibun_M int, Jibun_S int, IsSAN int, ExtraAddr text,
               LON float8, LAT float8, RefCount int, LastReferencedTime timestamp)
LANGUAGE sql STABLE AS $$
    SELECT F.SID, F.DongCode, F.FromCustID, F.ToCustID, F.ToCustName, F.DongName, F.SidoName, F.SiguName,
           F.Jibun_M, F.Jibun_S, F.IsSAN, F.ExtraAddr, F.LON, F.LAT, F.RefCount, F.LastReferencedTime
    FROM kcommon.FavoriteCustomerAddr F
    WHERE F.FromCustID = p_from AND (p_to IS NULL OR F.ToCustID = p_to)
    ORDER BY F.RefCount DESC, F.LastReferencedTime DESC NULLS LAST, F.SID
$$;

-- Adds a destination (names looked up from the neighbourhood and the receiver); the same destination
-- added again counts up instead.
CREATE FUNCTION kcommon.AddFavoriteCustomerAddr(p_from int, p_to int, p_refcount int, p_dong text,
    p_jibunm int, p_jibuns int, p_san int, p_extra text, p_lon float8, p_lat float8)
RETURNS TABLE (SID bigint) LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
    found_id bigint;
BEGIN
    SELECT F.SID INTO found_id FROM kcommon.FavoriteCustomerAddr F
    WHERE F.FromCustID = p_from AND F.ToCustID = p_to AND F.DongCode = trim(p_dong)
      AND F.Jibun_M = p_jibunm AND F.Jibun_S = p_jibuns AND F.IsSAN = p_san AND F.ExtraAddr = p_extra
    LIMIT 1;
    IF found_id IS NOT NULL THEN
        UPDATE kcommon.FavoriteCustomerAddr
        SET RefCount = RefCount + greatest(p_refcount, 1), LastReferencedTime = kcommon.parcelo_now(),
            LON = p_lon, LAT = p_lat
        WHERE SID = found_id;
    ELSE
        INSERT INTO kcommon.FavoriteCustomerAddr (FromCustID, ToCustID, ToCustName, DongCode, DongName, SidoName,
            SiguName, Jibun_M, Jibun_S, IsSAN, ExtraAddr, LON, LAT, RefCount, LastReferencedTime)
        SELECT p_from, p_to, coalesce((SELECT C.CustName FROM kcommon.Customer C WHERE C.CustID = p_to), ''),
               trim(p_dong), coalesce(D.DongName, ''), coalesce(D.Sido, ''), coalesce(D.Sigu, ''),
               p_jibunm, p_jibuns, p_san, p_extra, p_lon, p_lat, greatest(p_refcount, 1), kcommon.parcelo_now()
        FROM (SELECT 1) one LEFT JOIN quickwork.Dong D ON D.DongCode = trim(p_dong)
        RETURNING SID INTO found_id;
    END IF;
    RETURN QUERY SELECT found_id;
END
$$;

CREATE FUNCTION kcommon.UpdateFavoriteCustomerAddr(p_sid bigint, p_to int, p_dong text, p_jibunm int,
    p_jibuns int, p_san int, p_extra text, p_lon float8, p_lat float8)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    UPDATE kcommon.FavoriteCustomerAddr F SET ToCustID = p_to,
        ToCustName = coalesce((SELECT C.CustName FROM kcommon.Customer C WHERE C.CustID = p_to), ''),
        DongCode = trim(p_dong),
        DongName = coalesce((SELECT D.DongName FROM quickwork.Dong D WHERE D.DongCode = trim(p_dong)), ''),
        SidoName = coalesce((SELECT D.Sido FROM quickwork.Dong D WHERE D.DongCode = trim(p_dong)), ''),
        SiguName = coalesce((SELECT D.Sigu FROM quickwork.Dong D WHERE D.DongCode = trim(p_dong)), ''),
        Jibun_M = p_jibunm, Jibun_S = p_jibuns, IsSAN = p_san, ExtraAddr = p_extra, LON = p_lon, LAT = p_lat,
        LastReferencedTime = kcommon.parcelo_now()
    WHERE F.SID = p_sid;
    IF NOT FOUND THEN
        PERFORM kcommon.parcelo_fail('unknown destination ' || p_sid);
    END IF;
END
$$;

CREATE FUNCTION kcommon.RemoveFavoriteCustomerAddr(p_sid bigint)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM kcommon.FavoriteCustomerAddr WHERE SID = p_sid;
    IF NOT FOUND THEN
        PERFORM kcommon.parcelo_fail('unknown destination ' || p_sid);
    END IF;
END
$$;

-- ---------------------------------------------------------------- fare history

-- The last base fare charged on the route: the customer's own, or with customer 0 anyone's.
CREATE FUNCTION kcommon.GetCustQHistoryBaseCost(p_cust int, p_from text, p_to text, p_fromcode int,
                                                p_tocode int, p_cartype int)
RETURNS TABLE (QBaseCost int) LANGUAGE sql STABLE AS $$
    SELECT H.QBaseCost FROM kcommon.CustQHistoryBaseCost H
    WHERE H.FromDongCode = trim(p_from) AND H.ToDongCode = trim(p_to) AND H.CarType = p_cartype
      AND H.FromAgentCode = p_fromcode AND H.ToAgentCode = p_tocode AND (p_cust = 0 OR H.CustID = p_cust)
    ORDER BY H.LastTime DESC, H.SID DESC
    LIMIT 1
$$;

CREATE FUNCTION kcommon.SetCustQHistoryBaseCost(p_cust int, p_from text, p_to text, p_fromcode int,
                                                p_tocode int, p_cartype int, p_cost int)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    IF p_cust = 0 OR p_cost <= 0 THEN
        RETURN; -- nothing to remember
    END IF;
    INSERT INTO kcommon.CustQHistoryBaseCost AS H (CustID, FromDongCode, ToDongCode, FromAgentCode, ToAgentCode,
                                                   CarType, QBaseCost, LastTime)
    VALUES (p_cust, trim(p_from), trim(p_to), p_fromcode, p_tocode, p_cartype, p_cost, kcommon.parcelo_now())
    ON CONFLICT (CustID, FromDongCode, ToDongCode, FromAgentCode, ToAgentCode, CarType)
    DO UPDATE SET QBaseCost = EXCLUDED.QBaseCost, LastTime = EXCLUDED.LastTime;
END
$$;

-- ---------------------------------------------------------------- points

-- The customer (level 0, as his own parent) and the members he brought in, down to four levels.
CREATE FUNCTION kcommon.CCM_GetCustLinkPerTopCustID(p_cust int)
RETURNS TABLE (Level int, PCustID int, PMiniID text, PMobileNo text, PCustName text, PRegistDate timestamp,
               CCustID int, CMiniID text, CMobileNo text, CCustName text, CRegistDate timestamp)
LANGUAGE sql STABLE AS $$
    WITH RECURSIVE tree (lvl, parent, child, regist) AS (
        SELECT 0, C.CustID, C.CustID, C.RegistDate FROM kcommon.Customer C WHERE C.CustID = p_cust
        UNION ALL
        SELECT T.lvl + 1, L.PCustID, L.CCustID, L.RegistDate
        FROM tree T JOIN kcommon.CCM_CustLink L ON L.PCustID = T.child
        WHERE T.lvl < 4 AND L.CCustID <> L.PCustID
    )
    SELECT T.lvl, T.parent, coalesce(P.MiniID, ''), coalesce(PM.MobileNo, ''), P.CustName, P.RegistDate,
           T.child, coalesce(C.MiniID, ''), coalesce(CM.MobileNo, ''), C.CustName, T.regist
    FROM tree T
    JOIN kcommon.Customer P ON P.CustID = T.parent
    JOIN kcommon.Customer C ON C.CustID = T.child
    LEFT JOIN kcommon.MobilePhone PM ON PM.CustSID = T.parent
    LEFT JOIN kcommon.MobilePhone CM ON CM.CustSID = T.child
    ORDER BY T.lvl, T.parent, T.child
$$;

-- Delivery costs of a member's orders in a period (order days, inclusive), live and finished, cancelled
-- ones left out. Orders he entered himself through the mini client count as mini receipts; the others are
-- those he paid as sender or receiver. Trust: settled on account by a company. PL/pgSQL, so that a session
-- plans each query once however many members it asks about; every branch is found through a customer index.
CREATE FUNCTION kcommon.parcelo_member_costs(p_start date, p_end date, p_cust int, p_mini int, p_trust int)
RETURNS TABLE (TotalCost numeric, TotalCount int) LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
BEGIN
    IF p_mini = 1 THEN
        RETURN QUERY
        SELECT CAST(coalesce(sum(O.TotalCost), 0) AS numeric), CAST(count(*) AS int)
        FROM (SELECT C.TotalCost, C.FromTrustPay, C.ToTrustPay
            FROM quickwork.ReceiptMain M JOIN quickwork.ReceiptMainCash C ON C.ReceiptID = M.ReceiptID
            WHERE M.MiniReceiptCustID = p_cust AND M.IsReceiptMini = 1
              AND M.OrderTime >= p_start AND M.OrderTime < p_end + 1 AND M.IsCancel = 0
            UNION ALL
            SELECT C.TotalCost, C.FromTrustPay, C.ToTrustPay
            FROM kcommon.HReceiptMain M JOIN kcommon.HReceiptMainCash C ON C.ReceiptID = M.ReceiptID
            WHERE M.MiniReceiptCustID = p_cust AND M.IsReceiptMini = 1
              AND M.OrderTime >= p_start AND M.OrderTime < p_end + 1 AND M.IsCancel = 0) O
        WHERE (CASE WHEN O.FromTrustPay <> 0 OR O.ToTrustPay <> 0 THEN 1 ELSE 0 END) = p_trust;
    ELSE
        RETURN QUERY
        SELECT CAST(coalesce(sum(O.TotalCost), 0) AS numeric), CAST(count(*) AS int)
        FROM (SELECT C.TotalCost, C.FromTrustPay, C.ToTrustPay
            FROM quickwork.ReceiptMain M JOIN quickwork.ReceiptMainCash C ON C.ReceiptID = M.ReceiptID
            WHERE M.IsReceiptMini = 0
              AND ((M.IsFromPayBasis = 1 AND M.FromCustID = p_cust) OR (M.IsFromPayBasis <> 1 AND M.ToCustID = p_cust))
              AND M.OrderTime >= p_start AND M.OrderTime < p_end + 1 AND M.IsCancel = 0
            UNION ALL
            SELECT C.TotalCost, C.FromTrustPay, C.ToTrustPay
            FROM kcommon.HReceiptMain M JOIN kcommon.HReceiptMainCash C ON C.ReceiptID = M.ReceiptID
            WHERE M.IsReceiptMini = 0
              AND ((M.IsFromPayBasis = 1 AND M.FromCustID = p_cust) OR (M.IsFromPayBasis <> 1 AND M.ToCustID = p_cust))
              AND M.OrderTime >= p_start AND M.OrderTime < p_end + 1 AND M.IsCancel = 0) O
        WHERE (CASE WHEN O.FromTrustPay <> 0 OR O.ToTrustPay <> 0 THEN 1 ELSE 0 END) = p_trust;
    END IF;
END
$$;

CREATE FUNCTION kcommon.CCM_GetCustTotalQuickCost(p_start date, p_end date, p_cust int)
RETURNS TABLE (TotalCost numeric, TotalCount int) LANGUAGE sql STABLE AS $$
    SELECT * FROM kcommon.parcelo_member_costs(p_start, p_end, p_cust, 1, 0)
$$;
CREATE FUNCTION kcommon.CCM_GetCustTotalQuickCostNotMiniReceipt(p_start date, p_end date, p_cust int)
RETURNS TABLE (TotalCost numeric, TotalCount int) LANGUAGE sql STABLE AS $$
    SELECT * FROM kcommon.parcelo_member_costs(p_start, p_end, p_cust, 0, 0)
$$;
CREATE FUNCTION kcommon.CCM_GetCustTrustTotalQuickCost(p_start date, p_end date, p_cust int)
RETURNS TABLE (TotalCost numeric, TotalCount int) LANGUAGE sql STABLE AS $$
    SELECT * FROM kcommon.parcelo_member_costs(p_start, p_end, p_cust, 1, 1)
$$;
CREATE FUNCTION kcommon.CCM_GetCustTrustTotalQuickCostNotMiniReceipt(p_start date, p_end date, p_cust int)
RETURNS TABLE (TotalCost numeric, TotalCount int) LANGUAGE sql STABLE AS $$
    SELECT * FROM kcommon.parcelo_member_costs(p_start, p_end, p_cust, 0, 1)
$$;

CREATE FUNCTION kcommon.CCM_GetCustomerAccountPoint(p_cust int)
RETURNS TABLE (AccountPoint int) LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT C.AccountPoint FROM kcommon.Customer C WHERE C.CustID = p_cust), 0)
$$;

-- Files a payout request; the points are set aside at once (given back when the request is cancelled or
-- denied). Asking for less than 1 point or for more than is held fails.
CREATE FUNCTION kcommon.CCM_InsertNewPayRequest(p_cust int, p_name text, p_miniid text, p_paytype int,
    p_points int, p_bank int, p_account text, p_holder text, p_linkid text)
RETURNS TABLE (RequestID bigint) LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
    new_id bigint;
BEGIN
    IF p_points < 1 OR p_paytype NOT IN (0, 1) THEN
        PERFORM kcommon.parcelo_fail('bad payout request');
    END IF;
    UPDATE kcommon.Customer SET AccountPoint = AccountPoint - p_points
    WHERE CustID = p_cust AND AccountPoint >= p_points;
    IF NOT FOUND THEN
        PERFORM kcommon.parcelo_fail('not enough points');
    END IF;
    INSERT INTO kcommon.CCM_PayRequest (RequestCustID, RequestCustName, RequestCustMiniID, RequestTime, PayType,
        PayPoint, BankCode, BankAccountNo, BankAccountName, PayLinkID1)
    VALUES (p_cust, coalesce(p_name, ''), coalesce(p_miniid, ''), kcommon.parcelo_now(), p_paytype, p_points,
            p_bank, coalesce(p_account, ''), coalesce(p_holder, ''), coalesce(p_linkid, ''))
    RETURNING RequestID INTO new_id;
    RETURN QUERY SELECT new_id;
END
$$;

CREATE FUNCTION kcommon.CCM_GetPayRequestPayState(p_request bigint)
RETURNS TABLE (RequestID bigint, IsRequestCancel int, IsPayed int, IsDenied int, PayState int)
LANGUAGE sql STABLE AS $$
    SELECT R.RequestID, R.IsRequestCancel, R.IsPayed, R.IsDenied, R.PayState FROM kcommon.CCM_PayRequest R
    WHERE R.RequestID = p_request
$$;

-- Only a request that is still waiting (not cancelled, paid, denied or being processed) can be cancelled.
CREATE FUNCTION kcommon.CCM_SetPayRequestStateToRequestCancel(p_request bigint)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    cust int;
    points int;
BEGIN
    UPDATE kcommon.CCM_PayRequest SET IsRequestCancel = 1, RequestCancel = kcommon.parcelo_now(), PayState = 3
    WHERE RequestID = p_request AND IsRequestCancel = 0 AND IsPayed = 0 AND IsDenied = 0 AND PayState = 0
    RETURNING RequestCustID, PayPoint INTO cust, points;
    IF NOT FOUND THEN
        PERFORM kcommon.parcelo_fail('request ' || p_request || ' cannot be cancelled');
    END IF;
    UPDATE kcommon.Customer SET AccountPoint = AccountPoint + points WHERE CustID = cust;
END
$$;

-- ---------------------------------------------------------------- maintenance

-- Moves the orders that are finished (the last leg delivered, or cancelled) and were last changed before
-- the given time from the live tables to the history tables, all of an order or nothing.
CREATE FUNCTION kcommon.MoveFinishedOrdersToHistory(p_before timestamp)
RETURNS TABLE (MovedCount int) LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
    n int;
BEGIN
    CREATE TEMP TABLE parcelo_moving (ReceiptID bigint PRIMARY KEY) ON COMMIT DROP;
    INSERT INTO parcelo_moving
    SELECT M.ReceiptID FROM quickwork.ReceiptMain M
    WHERE M.LastModifiedTime < p_before
      AND (M.IsCancel = 1 OR EXISTS (SELECT 1 FROM quickwork.ReceiptDetail D
                                     WHERE D.ReceiptID = M.ReceiptID AND D.PathOrder = M.LastPathOrder
                                       AND D.RealToTime IS NOT NULL));
    GET DIAGNOSTICS n = ROW_COUNT;
    INSERT INTO kcommon.HReceiptMain SELECT R.*, nextval(pg_get_serial_sequence('kcommon.hreceiptmain', 'historyid'))
        FROM quickwork.ReceiptMain R JOIN parcelo_moving X ON X.ReceiptID = R.ReceiptID;
    INSERT INTO kcommon.HReceiptMainCash SELECT R.* FROM quickwork.ReceiptMainCash R
        JOIN parcelo_moving X ON X.ReceiptID = R.ReceiptID;
    INSERT INTO kcommon.HReceiptDetail SELECT R.* FROM quickwork.ReceiptDetail R
        JOIN parcelo_moving X ON X.ReceiptID = R.ReceiptID;
    INSERT INTO kcommon.HReceiptDetailCash SELECT R.* FROM quickwork.ReceiptDetailCash R
        JOIN parcelo_moving X ON X.ReceiptID = R.ReceiptID;
    INSERT INTO kcommon.HReceiptDispatch SELECT R.* FROM quickwork.ReceiptDispatch R
        JOIN parcelo_moving X ON X.ReceiptID = R.ReceiptID;
    INSERT INTO kcommon.HPackage SELECT R.* FROM quickwork.Package R
        JOIN parcelo_moving X ON X.ReceiptID = R.ReceiptID;
    DELETE FROM quickwork.Package R USING parcelo_moving X WHERE X.ReceiptID = R.ReceiptID;
    DELETE FROM quickwork.ReceiptDispatch R USING parcelo_moving X WHERE X.ReceiptID = R.ReceiptID;
    DELETE FROM quickwork.ReceiptDetailCash R USING parcelo_moving X WHERE X.ReceiptID = R.ReceiptID;
    DELETE FROM quickwork.ReceiptDetail R USING parcelo_moving X WHERE X.ReceiptID = R.ReceiptID;
    DELETE FROM quickwork.ReceiptMainCash R USING parcelo_moving X WHERE X.ReceiptID = R.ReceiptID;
    DELETE FROM quickwork.ReceiptMain R USING parcelo_moving X WHERE X.ReceiptID = R.ReceiptID;
    DROP TABLE parcelo_moving;
    RETURN QUERY SELECT n;
END
$$;
