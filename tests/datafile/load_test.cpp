/*
 * Tests load of an object from a file given by its path: normal loading, the file_not_found text
 * and the detection of files that include themselves. Node's include statement loads another file
 * into a fresh Node through a nested load call.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "datafile/load.h"
#include "datafile/object_loader.h"
#include "io/stream_errors.h"

using namespace Vyn::DataFile;

namespace {

std::string write_file(const std::string& name, const std::string& text)
{
	// Files are written in binary mode under the test binary directory, with a name prefix shared
	// by this file.
	std::string path = std::string(VYN_TEST_BINARY_DIR)+"/datafile_load_"+name;
	std::ofstream(path, std::ios::binary) << text;
	return path;
}

struct Node
{
	std::string text;
	std::vector<std::string> children;

	class Loader: public ObjectLoader<Node>
	{
	public:
		explicit Loader(Node& n): ObjectLoader<Node>(n)
		{
			add("text", &Loader::text);
			add("include", &Loader::include);
		}

	private:
		void text(const std::string& t) { obj.text += t; }
		// Each include loads into a new Node and keeps only that child's text.
		void include(const std::string& file)
		{
			Node child;
			Vyn::DataFile::load(child, file);
			obj.children.push_back(child.text);
		}
	};
};

} // namespace

TEST(LoadTest, LoadsAFileByName)
{
	std::string leaf = write_file("leaf", "text \"leaf\";");
	// The same leaf is included twice: repeated, not recursive, loading is allowed.
	std::string root = write_file("root", "text \"root\";\ninclude \""+leaf+"\";\ninclude \""+leaf+"\";");
	Node node;
	load(node, root);
	EXPECT_EQ(node.text, "root");
	EXPECT_EQ(node.children, (std::vector<std::string>{"leaf", "leaf"}));
}

TEST(LoadTest, MissingFile)
{
	Node node;
	std::string missing = std::string(VYN_TEST_BINARY_DIR)+"/datafile_load_missing";
	try
	{
		load(node, missing);
		FAIL();
	}
	catch(const Vyn::IO::file_not_found& e)
	{
		EXPECT_EQ(e.what(), missing);
	}
}

TEST(LoadTest, FilesThatIncludeThemselvesFail)
{
	// The path of a is built before the file is written, because b must refer to it.
	std::string a = std::string(VYN_TEST_BINARY_DIR)+"/datafile_load_a";
	std::string b = write_file("b", "include \""+a+"\";");
	write_file("a", "text \"a\";\ninclude \""+b+"\";");
	Node node;
	try
	{
		load(node, a);
		FAIL();
	}
	catch(const data_error& e)
	{
		EXPECT_EQ(e.what(), b+":1: std::runtime_error (recursive load of "+a+")");
	}

	// The failed load leaves nothing marked as being loaded.
	std::string self = write_file("self", "text \"x\";");
	load(node, self);
	// The "a" from the first statement of the failed load stays in node.text, and a later load
	// appends "x".
	EXPECT_EQ(node.text, "ax");
}
