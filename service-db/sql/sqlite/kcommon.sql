-- SQLite: what catalog KCommon adds to the shared table definitions: key assignment, the guard table, the
-- views over its own tables and the procedures (blocks from "-- @procedure" to "-- @end"). Procedures reach
-- the live orders through the attachment "quickwork" that the session set-up makes.

CREATE TABLE parcelo_procedure (name TEXT PRIMARY KEY, params TEXT NOT NULL, body TEXT NOT NULL);
CREATE TABLE parcelo_session_init (seq INTEGER PRIMARY KEY, sql TEXT NOT NULL);
CREATE TABLE parcelo_guard (reason TEXT CHECK (reason IS NULL));

CREATE TABLE parcelo_sequence (name TEXT PRIMARY KEY, value BIGINT NOT NULL);
INSERT INTO parcelo_sequence (name, value) VALUES ('HistoryID', 0), ('RequestID', 0), ('FavoriteCustomerAddr', 0);

CREATE TRIGGER HReceiptMain_AssignID AFTER INSERT ON HReceiptMain WHEN NEW.HistoryID IS NULL
BEGIN
    UPDATE parcelo_sequence SET value = value + 1 WHERE name = 'HistoryID';
    UPDATE HReceiptMain SET HistoryID = (SELECT value FROM parcelo_sequence WHERE name = 'HistoryID')
    WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER HReceiptMain_KeepSequence AFTER INSERT ON HReceiptMain WHEN NEW.HistoryID IS NOT NULL
BEGIN
    UPDATE parcelo_sequence SET value = NEW.HistoryID WHERE name = 'HistoryID' AND value < NEW.HistoryID;
END;
CREATE TRIGGER CCM_PayRequest_AssignID AFTER INSERT ON CCM_PayRequest WHEN NEW.RequestID IS NULL
BEGIN
    UPDATE parcelo_sequence SET value = value + 1 WHERE name = 'RequestID';
    UPDATE CCM_PayRequest SET RequestID = (SELECT value FROM parcelo_sequence WHERE name = 'RequestID')
    WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER CCM_PayRequest_KeepSequence AFTER INSERT ON CCM_PayRequest WHEN NEW.RequestID IS NOT NULL
BEGIN
    UPDATE parcelo_sequence SET value = NEW.RequestID WHERE name = 'RequestID' AND value < NEW.RequestID;
END;
CREATE TRIGGER FavoriteCustomerAddr_AssignID AFTER INSERT ON FavoriteCustomerAddr WHEN NEW.SID IS NULL
BEGIN
    UPDATE parcelo_sequence SET value = value + 1 WHERE name = 'FavoriteCustomerAddr';
    UPDATE FavoriteCustomerAddr SET SID = (SELECT value FROM parcelo_sequence WHERE name = 'FavoriteCustomerAddr')
    WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER FavoriteCustomerAddr_KeepSequence AFTER INSERT ON FavoriteCustomerAddr WHEN NEW.SID IS NOT NULL
BEGIN
    UPDATE parcelo_sequence SET value = NEW.SID WHERE name = 'FavoriteCustomerAddr' AND value < NEW.SID;
END;

CREATE VIEW V_CMP_CompanyList AS
    SELECT G.CmpGrpID, G.CmpGrpName, C.SID AS CmpSID, C.CompName
    FROM CompanyGroup G JOIN Company C ON C.CmpGrpID = G.CmpGrpID;

CREATE VIEW V_CMP_UserValidList AS
    SELECT U.UserID, U.LoginID, U.CompanyID, U.CustomerID, C.CustName AS CustomerName, U.AuthID
    FROM CMP_User U JOIN Customer C ON C.CustID = U.CustomerID
    WHERE U.IsValid = 1 AND C.CompanySID = U.CompanyID;

CREATE VIEW V_MN_CustFavoriteAddressList AS
    SELECT UniqueID, CustID, Alias, DCode, SDName, SGName, DName, JibunM, JibunS, SAN, ExtraAddr, LON, LAT
    FROM MN_CustFavoriteAddr WHERE IsRemoved = 0;

CREATE VIEW V_CMP_FavoriteAddressList AS
    SELECT UniqueID, CompanyID, Alias, DCode, SDName, SGName, DName, JibunM, JibunS, SAN, ExtraAddr, LON, LAT
    FROM CMP_FavoriteAddr WHERE IsRemoved = 0;

-- Reached as prc3_QuickWork.MINI_CCM_RequestHistory; the provider drops the prefix.
CREATE VIEW MINI_CCM_RequestHistory AS
    SELECT R.RequestID, R.RequestCustID, R.RequestCustName, R.RequestCustMiniID, R.RequestTime,
           R.IsRequestCancel, R.RequestCancel, R.IsPayed, R.PayClerkNo, R.PayClerkName, R.PayTime, R.IsDenied,
           R.DenyTime, R.DenyDesc, R.PayState, S.PayStateName, T.PayTypeName, R.PayPoint,
           C.AccountPoint AS PayAccount, B.BankName, R.BankAccountNo, R.BankAccountName, R.PayLinkID1,
           R.PayType, R.BankCode
    FROM CCM_PayRequest R
    LEFT JOIN CCM_PayState S ON S.PayState = R.PayState
    LEFT JOIN CCM_PayType T ON T.PayType = R.PayType
    LEFT JOIN CCM_BankCode B ON B.BankCode = R.BankCode
    LEFT JOIN Customer C ON C.CustID = R.RequestCustID;

-- ---------------------------------------------------------------- sign-in and customers

-- Sign-ins keep the verdict of the one password check in temp.parcelo_signin (the matching customer or
-- member, 0 for none, and whether the identifier is held shut), count failures, shut an identifier for 15
-- minutes after ten failures within 15 minutes, and replace an older SHA-256 hash by bcrypt on success.
-- A shut identifier gives one row with IsLocked 1 and no customer.
-- @procedure MINI_Login @LoginID, @Password
CREATE TEMP TABLE IF NOT EXISTS parcelo_signin (MatchID INT, IsLocked INT);
DELETE FROM temp.parcelo_signin;
INSERT INTO temp.parcelo_signin (MatchID, IsLocked)
SELECT coalesce((SELECT C.CustID FROM Customer C
                 WHERE L.IsLocked = 0 AND C.MiniID = @LoginID
                   AND parcelo_password_ok(@Password, C.MiniPWSalt, C.MiniPWHash)), 0), L.IsLocked
FROM (SELECT CAST(EXISTS (SELECT 1 FROM SignInLock K WHERE K.LoginKind = 0 AND K.LoginID = @LoginID
                                 AND K.LockedUntil > datetime('now', '+9 hours')) AS INT) AS IsLocked) L;
UPDATE Customer SET MiniPWSalt = NULL, MiniPWHash = parcelo_password_hash(@Password)
WHERE CustID = (SELECT MatchID FROM temp.parcelo_signin) AND MiniPWHash NOT LIKE '$2a$%';
DELETE FROM SignInFailure WHERE LoginKind = 0 AND LoginID = @LoginID
  AND (FailTime <= datetime('now', '+9 hours', '-15 minutes') OR (SELECT MatchID FROM temp.parcelo_signin) <> 0);
INSERT INTO SignInFailure (LoginKind, LoginID, FailTime)
SELECT 0, @LoginID, datetime('now', '+9 hours') FROM temp.parcelo_signin WHERE MatchID = 0 AND IsLocked = 0;
INSERT OR REPLACE INTO SignInLock (LoginKind, LoginID, LockedUntil)
SELECT 0, @LoginID, datetime('now', '+9 hours', '+15 minutes')
WHERE (SELECT count(*) FROM SignInFailure WHERE LoginKind = 0 AND LoginID = @LoginID) >= 10;
DELETE FROM SignInFailure WHERE LoginKind = 0 AND LoginID = @LoginID
  AND (SELECT count(*) FROM SignInFailure WHERE LoginKind = 0 AND LoginID = @LoginID) >= 10;
SELECT MatchID AS CustID, IsLocked FROM temp.parcelo_signin WHERE MatchID <> 0 OR IsLocked = 1
-- @end

-- The password column gives back what the member typed: the stored hash never leaves the database.
-- @procedure CMP_UserLoginCheck @LoginID, @Password
CREATE TEMP TABLE IF NOT EXISTS parcelo_signin (MatchID INT, IsLocked INT);
DELETE FROM temp.parcelo_signin;
INSERT INTO temp.parcelo_signin (MatchID, IsLocked)
SELECT coalesce((SELECT U.UserID FROM CMP_User U JOIN Customer CU ON CU.CustID = U.CustomerID
                 WHERE L.IsLocked = 0 AND U.LoginID = @LoginID AND U.IsValid = 1 AND CU.CompanySID = U.CompanyID
                   AND parcelo_password_ok(@Password, U.PWSalt, U.PWHash)), 0), L.IsLocked
FROM (SELECT CAST(EXISTS (SELECT 1 FROM SignInLock K WHERE K.LoginKind = 1 AND K.LoginID = @LoginID
                                 AND K.LockedUntil > datetime('now', '+9 hours')) AS INT) AS IsLocked) L;
UPDATE CMP_User SET PWSalt = '', PWHash = parcelo_password_hash(@Password)
WHERE UserID = (SELECT MatchID FROM temp.parcelo_signin) AND PWHash NOT LIKE '$2a$%';
DELETE FROM SignInFailure WHERE LoginKind = 1 AND LoginID = @LoginID
  AND (FailTime <= datetime('now', '+9 hours', '-15 minutes') OR (SELECT MatchID FROM temp.parcelo_signin) <> 0);
INSERT INTO SignInFailure (LoginKind, LoginID, FailTime)
SELECT 1, @LoginID, datetime('now', '+9 hours') FROM temp.parcelo_signin WHERE MatchID = 0 AND IsLocked = 0;
INSERT OR REPLACE INTO SignInLock (LoginKind, LoginID, LockedUntil)
SELECT 1, @LoginID, datetime('now', '+9 hours', '+15 minutes')
WHERE (SELECT count(*) FROM SignInFailure WHERE LoginKind = 1 AND LoginID = @LoginID) >= 10;
DELETE FROM SignInFailure WHERE LoginKind = 1 AND LoginID = @LoginID
  AND (SELECT count(*) FROM SignInFailure WHERE LoginKind = 1 AND LoginID = @LoginID) >= 10;
SELECT U.UserID, U.LoginID, CAST(@Password AS TEXT) AS LoginPW, U.CompanyID, CM.CompName AS CompanyName,
       G.CmpGrpID AS CompanyGroupID, G.CmpGrpName AS CompanyGroupName, U.CustomerID,
       CU.CustName AS CustomerName, U.AuthID, CAST(0 AS INT) AS IsLocked
FROM CMP_User U
JOIN Company CM ON CM.SID = U.CompanyID
JOIN CompanyGroup G ON G.CmpGrpID = CM.CmpGrpID
JOIN Customer CU ON CU.CustID = U.CustomerID
WHERE U.UserID = (SELECT MatchID FROM temp.parcelo_signin)
UNION ALL
SELECT 0, '', '', 0, '', 0, '', 0, '', 0, 1 FROM temp.parcelo_signin WHERE IsLocked = 1
-- @end

-- @procedure MINI_IsExistMiniID @LoginID
SELECT CAST(EXISTS (SELECT 1 FROM Customer WHERE MiniID = trim(@LoginID)) AS INT) AS IsExist
-- @end

-- @procedure AddNewCustomer
INSERT INTO Customer (CustName, RegistDate) VALUES ('', datetime('now', '+9 hours'));
SELECT CAST(last_insert_rowid() AS INT) AS NewID
-- @end

-- @procedure MINI_UpdateMiniLoginIDNPassword @CustID, @LoginID, @Password
INSERT INTO parcelo_guard (reason) SELECT 'empty identifier or password'
WHERE coalesce(trim(@LoginID), '') = '' OR coalesce(@Password, '') = '';
UPDATE Customer SET MiniID = trim(@LoginID), MiniPWSalt = NULL, MiniPWHash = parcelo_password_hash(@Password)
WHERE CustID = @CustID;
INSERT INTO parcelo_guard (reason) SELECT 'unknown customer' WHERE changes() = 0
-- @end

-- @procedure MINI_AddCustomerCommission @ParentID, @LoginID
INSERT INTO parcelo_guard (reason) SELECT 'unknown identifier'
WHERE NOT EXISTS (SELECT 1 FROM Customer WHERE MiniID = trim(@LoginID));
INSERT INTO CCM_CustLink (CCustID, PCustID, RegistDate)
SELECT C.CustID,
       coalesce((SELECT P.CustID FROM Customer P
                 WHERE P.MiniID = trim(@ParentID) AND trim(@ParentID) <> '' AND P.CustID <> C.CustID), 0),
       datetime('now', '+9 hours')
FROM Customer C WHERE C.MiniID = trim(@LoginID)
ON CONFLICT (CCustID) DO NOTHING
-- @end

-- @procedure CMP_UserChangePW @UserID, @Password
INSERT INTO parcelo_guard (reason) SELECT 'empty password' WHERE coalesce(@Password, '') = '';
UPDATE CMP_User SET PWSalt = '', PWHash = parcelo_password_hash(@Password) WHERE UserID = @UserID AND IsValid = 1;
INSERT INTO parcelo_guard (reason) SELECT 'unknown company user' WHERE changes() = 0
-- @end

-- @procedure MINI_GetCustID @Name, @Phone
SELECT CAST(coalesce(min(C.CustID), 0) AS INT) AS CustID FROM Customer C
WHERE C.CustName = trim(@Name)
  AND (C.CustID IN (SELECT M.CustSID FROM MobilePhone M WHERE M.MobileNo = replace(trim(@Phone), '-', ''))
    OR C.CustID IN (SELECT P.CustSID FROM PublicPhone P WHERE P.PhoneNo = replace(trim(@Phone), '-', '')))
-- @end

-- @procedure GetCustomerListByPhone @Phone
SELECT C.CustID, C.CustName, CAST(coalesce(M.MobileNo, '') AS TEXT) AS MobileNo,
       CAST(coalesce((SELECT P.PhoneNo FROM PublicPhone P WHERE P.CustSID = C.CustID
                      ORDER BY P.LastReferenceTime IS NULL, P.LastReferenceTime DESC LIMIT 1), '') AS TEXT) AS PhoneNo,
       C.CompanySID, CAST(coalesce(CM.CompName, '') AS TEXT) AS CompName,
       CAST(coalesce(C.MiniID, '') AS TEXT) AS WebID
FROM Customer C
LEFT JOIN MobilePhone M ON M.CustSID = C.CustID
LEFT JOIN Company CM ON CM.SID = C.CompanySID
WHERE C.CustID IN (SELECT M2.CustSID FROM MobilePhone M2 WHERE M2.MobileNo = replace(trim(@Phone), '-', '')
                   UNION
                   SELECT P2.CustSID FROM PublicPhone P2 WHERE P2.PhoneNo = replace(trim(@Phone), '-', ''))
ORDER BY C.CustName, C.CustID
LIMIT 200
-- @end

-- The name is matched as plain text (no wildcards), Latin letters without regard to case.
-- @procedure GetCustomerListByName @Name
SELECT C.CustID, C.CustName, CAST(coalesce(M.MobileNo, '') AS TEXT) AS MobileNo,
       CAST(coalesce((SELECT P.PhoneNo FROM PublicPhone P WHERE P.CustSID = C.CustID
                      ORDER BY P.LastReferenceTime IS NULL, P.LastReferenceTime DESC LIMIT 1), '') AS TEXT) AS PhoneNo,
       C.CompanySID, CAST(coalesce(CM.CompName, '') AS TEXT) AS CompName,
       CAST(coalesce(C.MiniID, '') AS TEXT) AS WebID
FROM Customer C
LEFT JOIN MobilePhone M ON M.CustSID = C.CustID
LEFT JOIN Company CM ON CM.SID = C.CompanySID
WHERE trim(@Name) <> '' AND instr(lower(C.CustName), lower(trim(@Name))) > 0
ORDER BY C.CustName, C.CustID
LIMIT 200
-- @end

-- Moves a customer into a company (0: out of any company); his company sign-ins for other companies stop.
-- @procedure MoveCustomerToCompanyCustomer @CustID, @CompanyID
INSERT INTO parcelo_guard (reason) SELECT 'unknown company'
WHERE @CompanyID <> 0 AND NOT EXISTS (SELECT 1 FROM Company WHERE SID = @CompanyID);
UPDATE Customer SET CompanySID = @CompanyID WHERE CustID = @CustID;
INSERT INTO parcelo_guard (reason) SELECT 'unknown customer' WHERE changes() = 0;
UPDATE CMP_User SET IsValid = 0 WHERE CustomerID = @CustID AND CompanyID <> @CompanyID
-- @end

-- ---------------------------------------------------------------- departments and sections

-- @procedure CMP_DepartmentList @CompanyID
SELECT DepartmentID, DepartmentName FROM CMP_Department
WHERE CompanyID = @CompanyID AND IsRemoved = 0 ORDER BY DepartmentName, DepartmentID
-- @end

-- With the reuse flag the most recently removed department of that name comes back; otherwise (or when
-- there is none) a new one is made. A current department of the same name makes it fail.
-- @procedure CMP_DepartmentAddNew @CompanyID, @Name, @Reuse
INSERT INTO parcelo_guard (reason) SELECT 'empty department name' WHERE coalesce(trim(@Name), '') = '';
CREATE TEMP TABLE IF NOT EXISTS parcelo_found (id INTEGER);
DELETE FROM temp.parcelo_found;
INSERT INTO temp.parcelo_found (id)
SELECT DepartmentID FROM CMP_Department
WHERE @Reuse = 1 AND CompanyID = @CompanyID AND DepartmentName = trim(@Name) AND IsRemoved = 1
ORDER BY RemovedDate IS NULL, RemovedDate DESC, DepartmentID DESC LIMIT 1;
UPDATE CMP_Department SET IsRemoved = 0, RemovedDate = NULL WHERE DepartmentID IN (SELECT id FROM temp.parcelo_found);
INSERT INTO CMP_Department (CompanyID, DepartmentName, RegistDate)
SELECT @CompanyID, trim(@Name), datetime('now', '+9 hours') WHERE NOT EXISTS (SELECT 1 FROM temp.parcelo_found);
INSERT INTO temp.parcelo_found (id) SELECT last_insert_rowid() WHERE NOT EXISTS (SELECT 1 FROM temp.parcelo_found);
SELECT DepartmentID AS DepartID, DepartmentName AS DepartName FROM CMP_Department
WHERE DepartmentID = (SELECT id FROM temp.parcelo_found)
-- @end

-- @procedure CMP_DepartmentIsExist @CompanyID, @Name, @Removed
SELECT DepartmentID, DepartmentName FROM CMP_Department
WHERE CompanyID = @CompanyID AND DepartmentName = trim(@Name)
  AND IsRemoved = CASE WHEN @Removed = 1 THEN 1 ELSE 0 END
ORDER BY DepartmentID DESC
-- @end

-- @procedure CMP_DepartmentModifyReName @DepartmentID, @Name
INSERT INTO parcelo_guard (reason) SELECT 'empty department name' WHERE coalesce(trim(@Name), '') = '';
UPDATE CMP_Department SET DepartmentName = trim(@Name) WHERE DepartmentID = @DepartmentID AND IsRemoved = 0;
INSERT INTO parcelo_guard (reason) SELECT 'unknown department' WHERE changes() = 0
-- @end

-- @procedure CMP_DepartmentRemove @DepartmentID
UPDATE CMP_Department SET IsRemoved = 1, RemovedDate = datetime('now', '+9 hours')
WHERE DepartmentID = @DepartmentID AND IsRemoved = 0;
INSERT INTO parcelo_guard (reason) SELECT 'unknown department' WHERE changes() = 0
-- @end

-- @procedure CMP_SectionList @DepartmentID
SELECT SectionID, SectionName FROM CMP_Section
WHERE DepartmentID = @DepartmentID AND IsRemoved = 0 ORDER BY SectionName, SectionID
-- @end

-- @procedure CMP_SectionAddNew @DepartmentID, @Name, @Reuse
INSERT INTO parcelo_guard (reason) SELECT 'empty section name' WHERE coalesce(trim(@Name), '') = '';
INSERT INTO parcelo_guard (reason) SELECT 'unknown department'
WHERE NOT EXISTS (SELECT 1 FROM CMP_Department WHERE DepartmentID = @DepartmentID);
CREATE TEMP TABLE IF NOT EXISTS parcelo_found (id INTEGER);
DELETE FROM temp.parcelo_found;
INSERT INTO temp.parcelo_found (id)
SELECT SectionID FROM CMP_Section
WHERE @Reuse = 1 AND DepartmentID = @DepartmentID AND SectionName = trim(@Name) AND IsRemoved = 1
ORDER BY RemovedDate IS NULL, RemovedDate DESC, SectionID DESC LIMIT 1;
UPDATE CMP_Section SET IsRemoved = 0, RemovedDate = NULL WHERE SectionID IN (SELECT id FROM temp.parcelo_found);
INSERT INTO CMP_Section (DepartmentID, SectionName, RegistDate)
SELECT @DepartmentID, trim(@Name), datetime('now', '+9 hours') WHERE NOT EXISTS (SELECT 1 FROM temp.parcelo_found);
INSERT INTO temp.parcelo_found (id) SELECT last_insert_rowid() WHERE NOT EXISTS (SELECT 1 FROM temp.parcelo_found);
SELECT SectionID, SectionName FROM CMP_Section WHERE SectionID = (SELECT id FROM temp.parcelo_found)
-- @end

-- @procedure CMP_SectionIsExist @DepartmentID, @Name, @Removed
SELECT SectionID, SectionName FROM CMP_Section
WHERE DepartmentID = @DepartmentID AND SectionName = trim(@Name)
  AND IsRemoved = CASE WHEN @Removed = 1 THEN 1 ELSE 0 END
ORDER BY SectionID DESC
-- @end

-- @procedure CMP_SectionModifyReName @SectionID, @Name
INSERT INTO parcelo_guard (reason) SELECT 'empty section name' WHERE coalesce(trim(@Name), '') = '';
UPDATE CMP_Section SET SectionName = trim(@Name) WHERE SectionID = @SectionID AND IsRemoved = 0;
INSERT INTO parcelo_guard (reason) SELECT 'unknown section' WHERE changes() = 0
-- @end

-- @procedure CMP_SectionRemove @SectionID
UPDATE CMP_Section SET IsRemoved = 1, RemovedDate = datetime('now', '+9 hours')
WHERE SectionID = @SectionID AND IsRemoved = 0;
INSERT INTO parcelo_guard (reason) SELECT 'unknown section' WHERE changes() = 0
-- @end

-- ---------------------------------------------------------------- favourite addresses

-- @procedure MN_CustFavoriteAddr_Insert @CustID, @Alias, @DCode, @SDName, @SGName, @DName, @JibunM, @JibunS, @SAN, @ExtraAddr, @LON, @LAT
INSERT INTO MN_CustFavoriteAddr (CustID, Alias, DCode, SDName, SGName, DName, JibunM, JibunS, SAN, ExtraAddr,
                                 LON, LAT, RegistDate)
VALUES (@CustID, @Alias, @DCode, @SDName, @SGName, @DName, @JibunM, @JibunS, @SAN, @ExtraAddr, @LON, @LAT,
        datetime('now', '+9 hours'));
SELECT CAST(last_insert_rowid() AS INT) AS UniqueID
-- @end

-- @procedure MN_CustFavoriteAddr_Update @UniqueID, @Alias, @DCode, @SDName, @SGName, @DName, @JibunM, @JibunS, @SAN, @ExtraAddr, @LON, @LAT
UPDATE MN_CustFavoriteAddr SET Alias = @Alias, DCode = @DCode, SDName = @SDName, SGName = @SGName, DName = @DName,
    JibunM = @JibunM, JibunS = @JibunS, SAN = @SAN, ExtraAddr = @ExtraAddr, LON = @LON, LAT = @LAT
WHERE UniqueID = @UniqueID AND IsRemoved = 0;
INSERT INTO parcelo_guard (reason) SELECT 'unknown favourite address' WHERE changes() = 0
-- @end

-- @procedure MN_CustFavoriteAddr_Remove @UniqueID
UPDATE MN_CustFavoriteAddr SET IsRemoved = 1 WHERE UniqueID = @UniqueID AND IsRemoved = 0;
INSERT INTO parcelo_guard (reason) SELECT 'unknown favourite address' WHERE changes() = 0
-- @end

-- @procedure CMP_FavoriteAddr_Insert @CompanyID, @Alias, @DCode, @SDName, @SGName, @DName, @JibunM, @JibunS, @SAN, @ExtraAddr, @LON, @LAT
INSERT INTO CMP_FavoriteAddr (CompanyID, Alias, DCode, SDName, SGName, DName, JibunM, JibunS, SAN, ExtraAddr,
                              LON, LAT, RegistDate)
VALUES (@CompanyID, @Alias, @DCode, @SDName, @SGName, @DName, @JibunM, @JibunS, @SAN, @ExtraAddr, @LON, @LAT,
        datetime('now', '+9 hours'));
SELECT CAST(last_insert_rowid() AS INT) AS UniqueID
-- @end

-- @procedure CMP_FavoriteAddr_Update @UniqueID, @Alias, @DCode, @SDName, @SGName, @DName, @JibunM, @JibunS, @SAN, @ExtraAddr, @LON, @LAT
UPDATE CMP_FavoriteAddr SET Alias = @Alias, DCode = @DCode, SDName = @SDName, SGName = @SGName, DName = @DName,
    JibunM = @JibunM, JibunS = @JibunS, SAN = @SAN, ExtraAddr = @ExtraAddr, LON = @LON, LAT = @LAT
WHERE UniqueID = @UniqueID AND IsRemoved = 0;
INSERT INTO parcelo_guard (reason) SELECT 'unknown favourite address' WHERE changes() = 0
-- @end

-- @procedure CMP_FavoriteAddr_Remove @UniqueID
UPDATE CMP_FavoriteAddr SET IsRemoved = 1 WHERE UniqueID = @UniqueID AND IsRemoved = 0;
INSERT INTO parcelo_guard (reason) SELECT 'unknown favourite address' WHERE changes() = 0
-- @end

-- Destinations of a sending customer: those for one receiver, or all of them when the receiver is NULL.
-- @procedure GetFavoriteCustomerAddr @FromCustID, @ToCustID
SELECT SID, DongCode, FromCustID, ToCustID, ToCustName, DongName, SidoName, SiguName, Jibun_M, Jibun_S, IsSAN,
       ExtraAddr, LON, LAT, RefCount, LastReferencedTime
FROM FavoriteCustomerAddr
WHERE FromCustID = @FromCustID AND (@ToCustID IS NULL OR ToCustID = @ToCustID)
ORDER BY RefCount DESC, LastReferencedTime IS NULL, LastReferencedTime DESC, SID
-- @end

-- Adds a destination (names looked up from the neighbourhood and the receiver); the same destination
-- added again counts up instead.
-- @procedure AddFavoriteCustomerAddr @FromCustID, @ToCustID, @RefCount, @DongCode, @Jibun_M, @Jibun_S, @IsSAN, @ExtraAddr, @LON, @LAT
UPDATE FavoriteCustomerAddr
SET RefCount = RefCount + max(@RefCount, 1), LastReferencedTime = datetime('now', '+9 hours'), LON = @LON, LAT = @LAT
WHERE SID = (SELECT SID FROM FavoriteCustomerAddr
             WHERE FromCustID = @FromCustID AND ToCustID = @ToCustID AND DongCode = trim(@DongCode)
               AND Jibun_M = @Jibun_M AND Jibun_S = @Jibun_S AND IsSAN = @IsSAN AND ExtraAddr = @ExtraAddr LIMIT 1);
INSERT INTO FavoriteCustomerAddr (FromCustID, ToCustID, ToCustName, DongCode, DongName, SidoName, SiguName,
    Jibun_M, Jibun_S, IsSAN, ExtraAddr, LON, LAT, RefCount, LastReferencedTime)
SELECT @FromCustID, @ToCustID, coalesce((SELECT CustName FROM Customer WHERE CustID = @ToCustID), ''),
       trim(@DongCode), coalesce(D.DongName, ''), coalesce(D.Sido, ''), coalesce(D.Sigu, ''),
       @Jibun_M, @Jibun_S, @IsSAN, @ExtraAddr, @LON, @LAT, max(@RefCount, 1), datetime('now', '+9 hours')
FROM (SELECT 1) one LEFT JOIN quickwork.Dong D ON D.DongCode = trim(@DongCode)
WHERE changes() = 0;
SELECT SID FROM FavoriteCustomerAddr
WHERE FromCustID = @FromCustID AND ToCustID = @ToCustID AND DongCode = trim(@DongCode)
  AND Jibun_M = @Jibun_M AND Jibun_S = @Jibun_S AND IsSAN = @IsSAN AND ExtraAddr = @ExtraAddr
ORDER BY SID LIMIT 1
-- @end

-- @procedure UpdateFavoriteCustomerAddr @SID, @ToCustID, @DongCode, @Jibun_M, @Jibun_S, @IsSAN, @ExtraAddr, @LON, @LAT
UPDATE FavoriteCustomerAddr SET ToCustID = @ToCustID,
    ToCustName = coalesce((SELECT CustName FROM Customer WHERE CustID = @ToCustID), ''),
    DongCode = trim(@DongCode),
    DongName = coalesce((SELECT DongName FROM quickwork.Dong WHERE DongCode = trim(@DongCode)), ''),
    SidoName = coalesce((SELECT Sido FROM quickwork.Dong WHERE DongCode = trim(@DongCode)), ''),
    SiguName = coalesce((SELECT Sigu FROM quickwork.Dong WHERE DongCode = trim(@DongCode)), ''),
    Jibun_M = @Jibun_M, Jibun_S = @Jibun_S, IsSAN = @IsSAN, ExtraAddr = @ExtraAddr, LON = @LON, LAT = @LAT,
    LastReferencedTime = datetime('now', '+9 hours')
WHERE SID = @SID;
INSERT INTO parcelo_guard (reason) SELECT 'unknown destination' WHERE changes() = 0
-- @end

-- @procedure RemoveFavoriteCustomerAddr @SID
DELETE FROM FavoriteCustomerAddr WHERE SID = @SID;
INSERT INTO parcelo_guard (reason) SELECT 'unknown destination' WHERE changes() = 0
-- @end

-- ---------------------------------------------------------------- fare history

-- The last base fare charged on the route: the customer's own, or with customer 0 anyone's.
-- @procedure GetCustQHistoryBaseCost @CustID, @FromDong, @ToDong, @FromCode, @ToCode, @CarType
SELECT QBaseCost FROM CustQHistoryBaseCost
WHERE FromDongCode = trim(@FromDong) AND ToDongCode = trim(@ToDong) AND CarType = @CarType
  AND FromAgentCode = @FromCode AND ToAgentCode = @ToCode AND (@CustID = 0 OR CustID = @CustID)
ORDER BY LastTime DESC, SID DESC
LIMIT 1
-- @end

-- @procedure SetCustQHistoryBaseCost @CustID, @FromDong, @ToDong, @FromCode, @ToCode, @CarType, @Cost
INSERT INTO CustQHistoryBaseCost (CustID, FromDongCode, ToDongCode, FromAgentCode, ToAgentCode, CarType, QBaseCost,
                                  LastTime)
SELECT @CustID, trim(@FromDong), trim(@ToDong), @FromCode, @ToCode, @CarType, @Cost, datetime('now', '+9 hours')
WHERE @CustID <> 0 AND @Cost > 0
ON CONFLICT (CustID, FromDongCode, ToDongCode, FromAgentCode, ToAgentCode, CarType)
DO UPDATE SET QBaseCost = excluded.QBaseCost, LastTime = excluded.LastTime
-- @end

-- ---------------------------------------------------------------- points

-- The customer (level 0, as his own parent) and the members he brought in, down to four levels.
-- @procedure CCM_GetCustLinkPerTopCustID @CustID
WITH RECURSIVE tree (lvl, parent, child, regist) AS (
    SELECT 0, CustID, CustID, RegistDate FROM Customer WHERE CustID = @CustID
    UNION ALL
    SELECT T.lvl + 1, L.PCustID, L.CCustID, L.RegistDate
    FROM tree T JOIN CCM_CustLink L ON L.PCustID = T.child
    WHERE T.lvl < 4 AND L.CCustID <> L.PCustID
)
SELECT CAST(T.lvl AS INT) AS Level, CAST(T.parent AS INT) AS PCustID,
       CAST(coalesce(P.MiniID, '') AS TEXT) AS PMiniID, CAST(coalesce(PM.MobileNo, '') AS TEXT) AS PMobileNo,
       P.CustName AS PCustName, P.RegistDate AS PRegistDate, CAST(T.child AS INT) AS CCustID,
       CAST(coalesce(C.MiniID, '') AS TEXT) AS CMiniID, CAST(coalesce(CM.MobileNo, '') AS TEXT) AS CMobileNo,
       C.CustName AS CCustName, T.regist AS CRegistDate
FROM tree T
JOIN Customer P ON P.CustID = T.parent
JOIN Customer C ON C.CustID = T.child
LEFT JOIN MobilePhone PM ON PM.CustSID = T.parent
LEFT JOIN MobilePhone CM ON CM.CustSID = T.child
ORDER BY T.lvl, T.parent, T.child
-- @end

-- A member's costs: the orders he entered himself (mini receipts), or those he paid as sender or receiver;
-- each settled on account by a company (trust) or not. Every branch is found through a customer index.
-- @procedure CCM_GetCustTotalQuickCost @StartDate, @EndDate, @CustID
DELETE FROM temp.parcelo_costs;
INSERT INTO temp.parcelo_costs (TotalCost, TotalCount)
SELECT coalesce(sum(TotalCost), 0), count(*) FROM temp.parcelo_member_orders
WHERE MiniReceiptCustID = @CustID AND IsReceiptMini = 1 AND OrderTime >= @StartDate
  AND OrderTime < date(@EndDate, '+1 day') AND IsTrust = 0;
SELECT TotalCost, TotalCount FROM temp.parcelo_costs
-- @end

-- @procedure CCM_GetCustTotalQuickCostNotMiniReceipt @StartDate, @EndDate, @CustID
DELETE FROM temp.parcelo_costs;
INSERT INTO temp.parcelo_costs (TotalCost, TotalCount)
SELECT coalesce(sum(TotalCost), 0), count(*) FROM (
    SELECT TotalCost FROM temp.parcelo_member_orders
    WHERE FromCustID = @CustID AND IsFromPayBasis = 1 AND IsReceiptMini = 0 AND OrderTime >= @StartDate
      AND OrderTime < date(@EndDate, '+1 day') AND IsTrust = 0
    UNION ALL
    SELECT TotalCost FROM temp.parcelo_member_orders
    WHERE ToCustID = @CustID AND IsFromPayBasis <> 1 AND IsReceiptMini = 0 AND OrderTime >= @StartDate
      AND OrderTime < date(@EndDate, '+1 day') AND IsTrust = 0);
SELECT TotalCost, TotalCount FROM temp.parcelo_costs
-- @end

-- @procedure CCM_GetCustTrustTotalQuickCost @StartDate, @EndDate, @CustID
DELETE FROM temp.parcelo_costs;
INSERT INTO temp.parcelo_costs (TotalCost, TotalCount)
SELECT coalesce(sum(TotalCost), 0), count(*) FROM temp.parcelo_member_orders
WHERE MiniReceiptCustID = @CustID AND IsReceiptMini = 1 AND OrderTime >= @StartDate
  AND OrderTime < date(@EndDate, '+1 day') AND IsTrust = 1;
SELECT TotalCost, TotalCount FROM temp.parcelo_costs
-- @end

-- @procedure CCM_GetCustTrustTotalQuickCostNotMiniReceipt @StartDate, @EndDate, @CustID
DELETE FROM temp.parcelo_costs;
INSERT INTO temp.parcelo_costs (TotalCost, TotalCount)
SELECT coalesce(sum(TotalCost), 0), count(*) FROM (
    SELECT TotalCost FROM temp.parcelo_member_orders
    WHERE FromCustID = @CustID AND IsFromPayBasis = 1 AND IsReceiptMini = 0 AND OrderTime >= @StartDate
      AND OrderTime < date(@EndDate, '+1 day') AND IsTrust = 1
    UNION ALL
    SELECT TotalCost FROM temp.parcelo_member_orders
    WHERE ToCustID = @CustID AND IsFromPayBasis <> 1 AND IsReceiptMini = 0 AND OrderTime >= @StartDate
      AND OrderTime < date(@EndDate, '+1 day') AND IsTrust = 1);
SELECT TotalCost, TotalCount FROM temp.parcelo_costs
-- @end

-- @procedure CCM_GetCustomerAccountPoint @CustID
SELECT CAST(coalesce((SELECT AccountPoint FROM Customer WHERE CustID = @CustID), 0) AS INT) AS AccountPoint
-- @end

-- Files a payout request; the points are set aside at once (given back when the request is cancelled or
-- denied). Asking for less than 1 point or for more than is held fails.
-- @procedure CCM_InsertNewPayRequest @CustID, @CustName, @MiniID, @PayType, @Points, @BankCode, @AccountNo, @AccountName, @LinkID
INSERT INTO parcelo_guard (reason) SELECT 'bad payout request' WHERE @Points < 1 OR @PayType NOT IN (0, 1);
UPDATE Customer SET AccountPoint = AccountPoint - @Points WHERE CustID = @CustID AND AccountPoint >= @Points;
INSERT INTO parcelo_guard (reason) SELECT 'not enough points' WHERE changes() = 0;
INSERT INTO CCM_PayRequest (RequestCustID, RequestCustName, RequestCustMiniID, RequestTime, PayType, PayPoint,
                            BankCode, BankAccountNo, BankAccountName, PayLinkID1)
VALUES (@CustID, coalesce(@CustName, ''), coalesce(@MiniID, ''), datetime('now', '+9 hours'), @PayType, @Points,
        @BankCode, coalesce(@AccountNo, ''), coalesce(@AccountName, ''), coalesce(@LinkID, ''));
SELECT RequestID FROM CCM_PayRequest WHERE rowid = last_insert_rowid()
-- @end

-- @procedure CCM_GetPayRequestPayState @RequestID
SELECT RequestID, IsRequestCancel, IsPayed, IsDenied, PayState FROM CCM_PayRequest WHERE RequestID = @RequestID
-- @end

-- Only a request that is still waiting (not cancelled, paid, denied or being processed) can be cancelled.
-- @procedure CCM_SetPayRequestStateToRequestCancel @RequestID
UPDATE Customer SET AccountPoint = AccountPoint + (SELECT PayPoint FROM CCM_PayRequest WHERE RequestID = @RequestID)
WHERE CustID = (SELECT RequestCustID FROM CCM_PayRequest
                WHERE RequestID = @RequestID AND IsRequestCancel = 0 AND IsPayed = 0 AND IsDenied = 0
                  AND PayState = 0);
INSERT INTO parcelo_guard (reason) SELECT 'request cannot be cancelled' WHERE changes() = 0;
UPDATE CCM_PayRequest SET IsRequestCancel = 1, RequestCancel = datetime('now', '+9 hours'), PayState = 3
WHERE RequestID = @RequestID
-- @end

-- ---------------------------------------------------------------- maintenance

-- Moves the orders that are finished (the last leg delivered, or cancelled) and were last changed before
-- the given time from the live tables to the history tables. The catalogs are two files, which one
-- transaction does not change atomically in WAL mode, so the move is two steps, each committed on its own:
-- copy into history, then delete from the live tables what history holds as it is live. A run interrupted
-- between the steps is finished by the next one; an order changed in between stays live and is copied again.
-- MovedCount: the orders that left the live tables.
-- @procedure MoveFinishedOrdersToHistory @Before
CREATE TEMP TABLE IF NOT EXISTS parcelo_history_move (ReceiptID BIGINT PRIMARY KEY, HistoryID BIGINT);
DELETE FROM temp.parcelo_history_move;
INSERT INTO temp.parcelo_history_move (ReceiptID, HistoryID)
SELECT M.ReceiptID, H.HistoryID FROM quickwork.ReceiptMain M
LEFT JOIN main.HReceiptMain H ON H.ReceiptID = M.ReceiptID
WHERE (H.ReceiptID IS NULL AND M.LastModifiedTime < @Before
       AND (M.IsCancel = 1 OR EXISTS (SELECT 1 FROM quickwork.ReceiptDetail D
                                      WHERE D.ReceiptID = M.ReceiptID AND D.PathOrder = M.LastPathOrder
                                        AND D.RealToTime IS NOT NULL)))
   OR (H.ReceiptID IS NOT NULL AND H.LastModifiedTime IS NOT M.LastModifiedTime);
DELETE FROM HPackage WHERE ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move WHERE HistoryID IS NOT NULL);
DELETE FROM HReceiptDispatch WHERE ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move WHERE HistoryID IS NOT NULL);
DELETE FROM HReceiptDetailCash WHERE ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move WHERE HistoryID IS NOT NULL);
DELETE FROM HReceiptDetail WHERE ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move WHERE HistoryID IS NOT NULL);
DELETE FROM HReceiptMainCash WHERE ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move WHERE HistoryID IS NOT NULL);
DELETE FROM HReceiptMain WHERE ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move WHERE HistoryID IS NOT NULL);
INSERT INTO HReceiptMain SELECT R.*, X.HistoryID FROM quickwork.ReceiptMain R JOIN temp.parcelo_history_move X ON X.ReceiptID = R.ReceiptID;
INSERT INTO HReceiptMainCash SELECT R.* FROM quickwork.ReceiptMainCash R WHERE R.ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move);
INSERT INTO HReceiptDetail SELECT R.* FROM quickwork.ReceiptDetail R WHERE R.ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move);
INSERT INTO HReceiptDetailCash SELECT R.* FROM quickwork.ReceiptDetailCash R WHERE R.ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move);
INSERT INTO HReceiptDispatch SELECT R.* FROM quickwork.ReceiptDispatch R WHERE R.ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move);
INSERT INTO HPackage SELECT R.* FROM quickwork.Package R WHERE R.ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move);
-- @commit
DELETE FROM temp.parcelo_history_move;
INSERT INTO temp.parcelo_history_move (ReceiptID)
SELECT M.ReceiptID FROM quickwork.ReceiptMain M JOIN main.HReceiptMain H ON H.ReceiptID = M.ReceiptID
WHERE H.LastModifiedTime IS M.LastModifiedTime;
DELETE FROM quickwork.Package WHERE ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move);
DELETE FROM quickwork.ReceiptDispatch WHERE ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move);
DELETE FROM quickwork.ReceiptDetailCash WHERE ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move);
DELETE FROM quickwork.ReceiptDetail WHERE ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move);
DELETE FROM quickwork.ReceiptMainCash WHERE ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move);
DELETE FROM quickwork.ReceiptMain WHERE ReceiptID IN (SELECT ReceiptID FROM temp.parcelo_history_move);
SELECT CAST(count(*) AS INT) AS MovedCount FROM temp.parcelo_history_move
-- @end
