/*
 * Packs an application name into a Pmx message and reads it back, using the same field name on
 * both sides. RegisterSchema() describes that layout to the archive service: a root with one
 * essential string child.
 */
#include "CTXMBMessage_NotifyBeforeTerm.h"

#include <mutex>

using namespace Pmx;
using namespace Pmx::Archive;

CTXMBMessage_NotifyBeforeTerm::CTXMBMessage_NotifyBeforeTerm() : m_name(kName) { m_appName.fieldName = "AppName"; }

PmxMessage *CTXMBMessage_NotifyBeforeTerm::BuildMessage(int type) {
    // -1 selects the type of this class; any other value is passed on as given.
    if (type == -1) type = kType;
    if (m_name.empty()) return nullptr;
    CPmxArchiveObjHelper fields;
    if (!fields.WriteString(m_appName.fieldName.c_str(), m_appName.value)) return nullptr;
    return CPmxMessageHelper::FlatternToMsg(m_name, type, fields, 0, 0);
}

bool CTXMBMessage_NotifyBeforeTerm::ParseMessage(const PmxMessage *message) {
    m_parseResult = 0;
    if (!message) return false;
    CPmxArchiveObjHelper reader(message->data.data(), message->data.size());
    CStringT<char> value;
    // Read into a local first, so a failed parse leaves the earlier name in place.
    if (!reader.ReadString(m_appName.fieldName.c_str(), &value)) return false;
    m_appName.value = value;
    m_parseResult = 1;
    return true;
}

void CTXMBMessage_NotifyBeforeTerm::RegisterSchema() {
    static std::once_flag once;
    std::call_once(once, [] {
        CPmxArchiveServiceImp *service = CPmxArchiveServiceImp::GetImp();
        CPmxArchivePackageTree *tree = CPmxArchivePackageTree::MakeNew();
        if (!service || !tree) {
            // Returning normally completes the call_once, so registration is not tried again in
            // this process.
            delete tree;
            return;
        }
        tree->SetName(kName);
        tree->SetIntField(10000);
        CPmxArchiveTreeNode *root = tree->GetRoot();
        CPmxArchiveTreeNode *child = CPmxArchiveTreeNode::MakeNew();
        if (!root || !child) {
            // The child is not attached to the tree yet, so each is deleted separately.
            delete child;
            delete tree;
            return;
        }
        root->SetName(kName);
        child->SetName("AppName");
        child->SetAsContainer(false);
        child->SetAsEssential(true);
        child->SetCountAttr(1);
        child->GetData().SetString("");
        root->AppendChild(child);
        // The lock is taken only once the tree is complete, which keeps it short and shows the
        // service no half-built tree.
        std::lock_guard<std::recursive_mutex> lock(service->Lock());
        service->AppendPackageTree(tree);
    });
}
