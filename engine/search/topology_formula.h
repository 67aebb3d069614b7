#pragma once

// A topology's formulas, read from its pattern (topology.h): its total in any arithmetic (the
// exact one in TExtended, the approximation the sweeps steer by in double), and the inversion
// that starts the network sweep's innermost search. Each is a template on the topology, unrolled
// over the pattern's tree when compiled, so that each topology's hot loop runs straight code.
//
// The operands name a network's parts by their evaluation position (0, 1, 2), in one arithmetic:
//   Value(position)       the part's value
//   Reciprocal(position)  one over it, rounded once (the same wherever it is computed, so a table
//                         may hold it)
//   One()                 1
//
// The total: a series join adds its terms left to right, a parallel join is one over the sum of
// its terms' reciprocals left to right, where a part's reciprocal is its own and a join's is one
// over the join's value:
//   R+R+R     (p1 + p2) + p3            R||R||R    1/((1/p1 + 1/p2) + 1/p3)
//   (R||R)+R  1/(1/p1 + 1/p2) + p3      (R+R)||R   1/(1/(p1 + p2) + 1/p3)
// Inside a join its terms stay in the operands' arithmetic (the pair of a three-part network stays
// extended in the exact total). Every total is non-decreasing in each of its parts, since each
// operation rounds monotonically, which the searches rely on.

#include <array>
#include <cstddef>
#include <limits>
#include <utility>

#include "search/topology.h"

namespace kelvaro {

namespace topology_formula {

template <TTopology Topology, int Node>
inline constexpr TShapeNode ShapeNode =
    EntryOf(Topology).Shape.Nodes[static_cast<std::size_t>(Node)];

template <TTopology Topology, int Node, class TOperands>
auto Value(const TOperands& parts);

template <TTopology Topology, int Node, class TOperands>
auto Reciprocal(const TOperands& parts) {
  if constexpr (ShapeNode<Topology, Node>.Join == TJoin::Part) {
    return parts.Reciprocal(ShapeNode<Topology, Node>.Part);
  } else {
    return parts.One() / Value<Topology, Node>(parts);
  }
}

template <TTopology Topology, int Node, class TOperands>
auto Value(const TOperands& parts) {
  constexpr TShapeNode node = ShapeNode<Topology, Node>;
  if constexpr (node.Join == TJoin::Part) {
    return parts.Value(node.Part);
  } else {
    return [&parts]<std::size_t... Term>(std::index_sequence<Term...>) {
      if constexpr (ShapeNode<Topology, Node>.Join == TJoin::Series) {
        return (... + Value<Topology, ShapeNode<Topology, Node>.Terms[Term]>(parts));
      } else {
        return parts.One() /
               (... + Reciprocal<Topology, ShapeNode<Topology, Node>.Terms[Term]>(parts));
      }
    }
    (std::make_index_sequence<static_cast<std::size_t>(node.TermCount)>());
  }
}

// The position the sweep plan sweeps innermost (z), of a topology of up to three parts (those of
// four are paired instead: four_part_sweep.h).
constexpr int InnerPosition(TTopology topology) {
  const TTopologyEntry& entry = EntryOf(topology);
  for (int position = 0; position < entry.Shape.Parts; ++position) {
    if (entry.Plan.Evaluation[static_cast<std::size_t>(position)] == 2) return position;
  }
  throw "a sweep plan sweeps one part innermost";
}

// The outermost swept index among a node's parts, and whether the node holds a position.
constexpr int OuterRole(TTopology topology, int node) {
  const TTopologyEntry& entry = EntryOf(topology);
  const TShapeNode& shape = entry.Shape.Nodes[static_cast<std::size_t>(node)];
  if (shape.Join == TJoin::Part) return entry.Plan.Evaluation[static_cast<std::size_t>(shape.Part)];
  int role = MaxNetworkParts;
  for (int term = 0; term < shape.TermCount; ++term) {
    const int own = OuterRole(topology, shape.Terms[static_cast<std::size_t>(term)]);
    role = own < role ? own : role;
  }
  return role;
}
constexpr bool Holds(TTopology topology, int node, int position) {
  const TShapeNode& shape = EntryOf(topology).Shape.Nodes[static_cast<std::size_t>(node)];
  if (shape.Join == TJoin::Part) return shape.Part == position;
  for (int term = 0; term < shape.TermCount; ++term) {
    if (Holds(topology, shape.Terms[static_cast<std::size_t>(term)], position)) return true;
  }
  return false;
}

// Of a join on the way to the inner position: the term that holds it, then the other terms with
// the outermost swept first.
template <TTopology Topology, int Node>
inline constexpr std::array<int, MaxNetworkParts> TermsInward = [] {
  constexpr TShapeNode node = ShapeNode<Topology, Node>;
  std::array<int, MaxNetworkParts> terms{};
  int others = 1;
  for (int term = 0; term < node.TermCount; ++term) {
    const int index = node.Terms[static_cast<std::size_t>(term)];
    if (Holds(Topology, index, InnerPosition(Topology))) {
      terms[0] = index;
    } else {
      int at = others++;
      for (; at > 1 && OuterRole(Topology, terms[static_cast<std::size_t>(at) - 1]) >
                           OuterRole(Topology, index);
           --at) {
        terms[static_cast<std::size_t>(at)] = terms[static_cast<std::size_t>(at) - 1];
      }
      terms[static_cast<std::size_t>(at)] = index;
    }
  }
  return terms;
}();

template <TTopology Topology, int Node, class TOperands>
double Needed(const TOperands& parts, double total) {
  constexpr TShapeNode node = ShapeNode<Topology, Node>;
  if constexpr (node.Join == TJoin::Part) {
    return total;
  } else {
    constexpr std::array<int, MaxNetworkParts> terms = TermsInward<Topology, Node>;
    const auto others = std::make_index_sequence<static_cast<std::size_t>(node.TermCount) - 1>();
    double needed = total;
    if constexpr (node.Join == TJoin::Series) {
      [&]<std::size_t... Other>(std::index_sequence<Other...>) {
        ((needed = needed - Value<Topology, TermsInward<Topology, Node>[Other + 1]>(parts)), ...);
      }
      (others);
    } else if (total > 0.0) {
      double rest = 1.0 / total;
      [&]<std::size_t... Other>(std::index_sequence<Other...>) {
        ((rest = rest - Reciprocal<Topology, TermsInward<Topology, Node>[Other + 1]>(parts)), ...);
      }
      (others);
      needed = rest > 0.0 ? 1.0 / rest : std::numeric_limits<double>::infinity();
    } else {
      needed = 0.0;
    }
    return Needed<Topology, terms[0]>(parts, needed);
  }
}

}  // namespace topology_formula

// The network's total before its one rounding, in the operands' arithmetic.
template <TTopology Topology, class TOperands>
auto TotalOf(const TOperands& parts) {
  return topology_formula::Value<Topology, EntryOf(Topology).Shape.Root>(parts);
}

// About the value the part swept innermost needs for the total to meet `total`, from the other
// parts in double arithmetic (the inner part's operand is not read): where the sweep's search of
// the sorted values starts, never what it finds. The joins are undone from the outermost in: a
// series join subtracts its other terms' values, a parallel join takes one over what is left of
// 1/t after its other terms' reciprocals (infinity when nothing is left, 0 when t is not
// positive), the outermost swept term first. (R||R)+R swept {y, z, x}: with q = t - p3,
// 1/(1/q - 1/p1) when q > 0, else 0.
template <TTopology Topology, class TOperands>
double InnerValueNeeded(const TOperands& parts, double total) {
  return topology_formula::Needed<Topology, EntryOf(Topology).Shape.Root>(parts, total);
}

// visit.template operator()<T>() for the topology T that `topology` is, among those of `List`
// (the last of them when it is none of the others): the one road from a topology known when
// running to the code compiled for it.
template <const auto& List = Topologies, class TVisit>
auto WithTopology(TTopology topology, const TVisit& visit) {
  decltype(visit.template operator()<List[0]>()) result{};
  [&]<std::size_t... At>(std::index_sequence<At...>) {
    (void)(((topology == List[At] || At + 1 == List.size()) &&
            (result = visit.template operator()<List[At]>(), true)) ||
           ...);
  }
  (std::make_index_sequence<List.size()>());
  return result;
}

// visit.template operator()<T>() for every topology T, in rank order.
template <class TVisit>
void ForEachTopology(TVisit&& visit) {
  [&visit]<std::size_t... At>(std::index_sequence<At...>) {
    (visit.template operator()<Topologies[At]>(), ...);
  }
  (std::make_index_sequence<Topologies.size()>());
}

}  // namespace kelvaro
